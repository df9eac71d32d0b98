// The plus-feature selector (SelectPlusFeatures, dialog 131) with a scripted user, on the
// fixture's reference database through the real driver manager.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/dialog_templates.h"
#include "dialogs/select_plus_dialog.h"
#include "featplot.h"
#include "mailbox.h"
#include "picker_test_support.h"
#include "platform/featplot_host_test.h"
#include "process_state.h"

using namespace picker_test;
using featplot::IDC_FEATURE_TREE;
using featplot::IDC_REMOVE;
using featplot::IDC_SELECTED_LIST;
using featplot::IDD_SELECT_PLUS;

namespace {

using Texts = std::vector<std::string>;
using Data = std::vector<intptr_t>;

constexpr std::size_t kSlot = 80;

FeatplotWindow tree(FeatplotWindow dlg) {
    return featplot_host_dialog_item(dlg, IDC_FEATURE_TREE);
}
FeatplotWindow selected(FeatplotWindow dlg) {
    return featplot_host_dialog_item(dlg, IDC_SELECTED_LIST);
}
FeatplotWindow remove_button(FeatplotWindow dlg) {
    return featplot_host_dialog_item(dlg, IDC_REMOVE);
}

// Selects the tree item with the text, as the user's click does.
void pick(FeatplotWindow dlg, const char* text) {
    const intptr_t item = featplot_host_test_find_item(tree(dlg), text);
    ASSERT_NE(item, 0) << text;
    EXPECT_EQ(featplot_host_test_select(tree(dlg), item), FEATPLOT_USER_DONE) << text;
}

void click(FeatplotWindow control) {
    EXPECT_EQ(featplot_host_test_click(control), FEATPLOT_USER_DONE);
}

// The caller's code array: `room` codes between guards, the first ones given.
class Codes {
public:
    Codes(std::size_t room, const std::vector<int32_t>& first) : buffer_(room * sizeof(int32_t)) {
        if (!first.empty()) {
            std::memcpy(buffer_.data(), first.data(), first.size() * sizeof(int32_t));
        }
    }
    int32_t* data() { return reinterpret_cast<int32_t*>(buffer_.data()); }
    std::vector<int32_t> first(std::size_t n) const {
        std::vector<int32_t> codes(n);
        std::memcpy(codes.data(), buffer_.data(), n * sizeof(int32_t));
        return codes;
    }
    bool guards_intact() const { return buffer_.guards_intact(); }
    // The bytes from code i on are still the fill mark.
    bool untouched_from(std::size_t i) const {
        const char* bytes = buffer_.data();
        for (std::size_t b = i * sizeof(int32_t); b < buffer_.size(); ++b) {
            if (bytes[b] != GuardedBuffer::kFill) return false;
        }
        return true;
    }

private:
    GuardedBuffer buffer_;
};

const std::vector<TreeNode> kEnglishTree = {
    {"ROADWAY", 0, {{"EDGE OF PAVEMENT", 101, {}}, {"CURB AND GUTTER", 205, {}}}},
    {"STRUCTURES", 0, {{"BUILDING", 150, {}}, {"FENCE", 520, {}}}},
    {"PROPERTY", 0, {{"RIGHT OF WAY LINE", 310, {}}}},
    {"VEGETATION", 0, {{"DECIDUOUS TREE", 402, {}}}},
    {"OWNER'S PROPERTY", 0, {{"SURVEYOR'S MONUMENT", 610, {}}}},
};

class PlusSelector : public PickerTest {};

// The tree: a root per category in the order the query yields them (data 0), under each its
// features by code (data the code); the apostrophe category has its feature. The caller's
// codes are looked up: the one the table lacks is dropped, the duplicate kept; REMOVE is
// enabled. OK writes the list back: count, codes and 80-byte name slots, nothing more.
TEST_F(PlusSelector, TreeAndCallerCodes) {
    // The order the reference database yields the distinct categories in.
    EXPECT_EQ(reference("SELECT DISTINCT [Code Category] FROM [Feature English]"),
              "ROADWAY\nSTRUCTURES\nPROPERTY\nVEGETATION\nOWNER'S PROPERTY\n");
    script(IDD_SELECT_PLUS, [](FeatplotWindow dlg) {
        char caption[64];
        featplot_host_window_text(dlg, caption, sizeof caption);
        EXPECT_STREQ(caption, "Select Features for Plus Calculations");
        EXPECT_EQ(tree_nodes(tree(dlg)), kEnglishTree);
        EXPECT_EQ(list_texts(selected(dlg)),
                  (Texts{"CURB AND GUTTER", "EDGE OF PAVEMENT", "CURB AND GUTTER"}));
        EXPECT_EQ(list_data(selected(dlg)), (Data{205, 101, 205}));
        EXPECT_TRUE(enabled(remove_button(dlg)));
        click(featplot_host_dialog_item(dlg, FEATPLOT_IDOK));
    });
    Codes codes(kMaxPlusFeatures, {205, 999, 101, 205});
    int32_t count = 4;
    GuardedBuffer names(kMaxPlusFeatures * kSlot);
    SelectPlusFeatures(codes.data(), &count, 1, names.data());
    EXPECT_EQ(featplot_host_test_take_script_errors(), 0);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(codes.first(4), (std::vector<int32_t>{205, 101, 205, 205}));
    EXPECT_EQ(names.text(0), "CURB AND GUTTER");
    EXPECT_EQ(names.text(kSlot), "EDGE OF PAVEMENT");
    EXPECT_EQ(names.text(2 * kSlot), "CURB AND GUTTER");
    EXPECT_EQ(names.byte(3 * kSlot), GuardedBuffer::kFill);
    EXPECT_TRUE(names.guards_intact());
    EXPECT_TRUE(boxes().empty());
}

// Picks: a category adds nothing, a feature is added once however often it is picked, REMOVE
// is disabled with an empty list, enabled by the first pick, does nothing without a selection
// and is disabled again when the last item goes. Names may be null.
TEST_F(PlusSelector, PicksAndRemove) {
    script(IDD_SELECT_PLUS, [](FeatplotWindow dlg) {
        EXPECT_FALSE(enabled(remove_button(dlg)));
        EXPECT_EQ(featplot_host_test_click(remove_button(dlg)), FEATPLOT_USER_DISABLED);
        pick(dlg, "STRUCTURES");
        EXPECT_TRUE(list_texts(selected(dlg)).empty());
        EXPECT_FALSE(enabled(remove_button(dlg)));
        pick(dlg, "BUILDING");
        EXPECT_EQ(list_texts(selected(dlg)), Texts{"BUILDING"});
        EXPECT_TRUE(enabled(remove_button(dlg)));
        pick(dlg, "ROADWAY");
        pick(dlg, "BUILDING");
        pick(dlg, "SURVEYOR'S MONUMENT");
        EXPECT_EQ(list_texts(selected(dlg)), (Texts{"BUILDING", "SURVEYOR'S MONUMENT"}));
        EXPECT_EQ(list_data(selected(dlg)), (Data{150, 610}));

        click(remove_button(dlg));  // nothing selected in the list
        EXPECT_EQ(list_texts(selected(dlg)).size(), 2u);
        EXPECT_EQ(featplot_host_test_select(selected(dlg), 0), FEATPLOT_USER_DONE);
        click(remove_button(dlg));
        EXPECT_EQ(list_data(selected(dlg)), Data{610});
        EXPECT_TRUE(enabled(remove_button(dlg)));
        EXPECT_EQ(featplot_host_test_select(selected(dlg), 0), FEATPLOT_USER_DONE);
        click(remove_button(dlg));
        EXPECT_TRUE(list_texts(selected(dlg)).empty());
        EXPECT_FALSE(enabled(remove_button(dlg)));

        pick(dlg, "DECIDUOUS TREE");
        pick(dlg, "FENCE");
        EXPECT_TRUE(enabled(remove_button(dlg)));
        click(featplot_host_dialog_item(dlg, FEATPLOT_IDOK));
    });
    Codes codes(kMaxPlusFeatures, {});
    int32_t count = 0;
    SelectPlusFeatures(codes.data(), &count, 1, nullptr);
    EXPECT_EQ(featplot_host_test_take_script_errors(), 0);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(codes.first(2), (std::vector<int32_t>{402, 520}));
    EXPECT_TRUE(codes.untouched_from(2));
    EXPECT_TRUE(codes.guards_intact());
}

// Escape after picks and removes leaves count, codes and names as the caller passed them.
TEST_F(PlusSelector, EscapeLeavesEverything) {
    script(IDD_SELECT_PLUS, [](FeatplotWindow dlg) {
        EXPECT_TRUE(enabled(remove_button(dlg)));
        pick(dlg, "FENCE");
        featplot_host_test_select(selected(dlg), 0);
        click(remove_button(dlg));
        featplot_host_test_press_key(dlg, FEATPLOT_VK_ESCAPE);
    });
    Codes codes(kMaxPlusFeatures, {310, 101});
    int32_t count = 2;
    GuardedBuffer names(kMaxPlusFeatures * kSlot);
    SelectPlusFeatures(codes.data(), &count, 1, names.data());
    EXPECT_EQ(featplot_host_test_take_script_errors(), 0);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(codes.first(2), (std::vector<int32_t>{310, 101}));
    EXPECT_TRUE(codes.untouched_from(2));
    EXPECT_TRUE(names.untouched());
}

// english nonzero shows [Feature English], zero [Feature Metric], whatever feature table the
// mailbox holds (here an old one).
TEST_F(PlusSelector, EnglishOrMetricNeverTheOldTables) {
    struct Case {
        int32_t english;
        std::string first_root_child;
        std::string caller_name;  // of code 205
    };
    const Case cases[] = {
        {0, "EDGE OF PAVEMENT (M)", "CURB AND GUTTER (M)"},
        {1, "EDGE OF PAVEMENT", "CURB AND GUTTER"},
        {-3, "EDGE OF PAVEMENT", "CURB AND GUTTER"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.english);
        featplot::mailbox::set_draw_parameters(c.english == 0 ? 0 : 1, 1, 1);
        script(IDD_SELECT_PLUS, [&](FeatplotWindow dlg) {
            const std::vector<TreeNode> nodes = tree_nodes(tree(dlg));
            ASSERT_FALSE(nodes.empty());
            ASSERT_FALSE(nodes[0].children.empty());
            EXPECT_EQ(nodes[0].children[0].text, c.first_root_child);
            if (c.english == 0) {
                EXPECT_EQ(
                    nodes,
                    (std::vector<TreeNode>{
                        {"ROADWAY",
                         0,
                         {{"EDGE OF PAVEMENT (M)", 101, {}}, {"CURB AND GUTTER (M)", 205, {}}}},
                        {"VEGETATION", 0, {{"DECIDUOUS TREE (M)", 402, {}}}}}));
            }
            click(featplot_host_dialog_item(dlg, FEATPLOT_IDOK));
        });
        Codes codes(kMaxPlusFeatures, {205});
        int32_t count = 1;
        GuardedBuffer names(kMaxPlusFeatures * kSlot);
        SelectPlusFeatures(codes.data(), &count, c.english, names.data());
        EXPECT_EQ(featplot_host_test_take_script_errors(), 0);
        EXPECT_EQ(count, 1);
        EXPECT_EQ(names.text(0), c.caller_name);
    }
}

// The three query failures, each with its box, owned by the dialog: a missing table fails the
// category query and every name lookup (one box per caller code); a missing name column fails
// the feature query of every category and every lookup; a missing category column fails the
// category query alone, so the caller's codes still get their names; a reference source that
// cannot be reached fails every query.
TEST_F(PlusSelector, QueryFailuresSayWhichQuery) {
    struct Case {
        const char* name;
        std::function<void()> breakage;
        int32_t english;
        std::vector<std::pair<std::string, std::string>> boxes;  // text, caption
        std::size_t roots;
        Texts list;
    };
    const std::pair<std::string, std::string> categories = {"Query Error", "Bad Query"};
    const std::pair<std::string, std::string> features = {"Feature Query Error",
                                                          "Bad Inner Loop Query"};
    const std::pair<std::string, std::string> lookup = {"Query Error", "Bad Identify Query"};
    const Case cases[] = {
        {"missing table",
         [this] { reference("DROP TABLE [Feature Metric]"); },
         0,
         {categories, lookup, lookup},
         0,
         {}},
        {"missing name column",
         [this] {
             reference("ALTER TABLE [Feature English] RENAME COLUMN [Feature Name] TO [Name]");
         },
         1,
         {features, features, features, features, features, lookup, lookup},
         5,
         {}},
        {"missing category column",
         [this] {
             reference("ALTER TABLE [Feature English] RENAME COLUMN [Code Category] TO [Group]");
         },
         1,
         {categories},
         0,
         {"EDGE OF PAVEMENT", "CURB AND GUTTER"}},
        {"reference source gone",
         [this] { unlink(sandbox_->reference_path().c_str()); },
         1,
         {categories, lookup, lookup},
         0,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sandbox_.reset();
        sandbox_ = std::make_unique<featplot_testing::OdbcSandbox>();
        c.breakage();
        featplot::message_boxes::start_recording();
        script(IDD_SELECT_PLUS, [&](FeatplotWindow dlg) {
            const std::vector<TreeNode> nodes = tree_nodes(tree(dlg));
            EXPECT_EQ(nodes.size(), c.roots);
            for (const TreeNode& node : nodes) EXPECT_TRUE(node.children.empty());
            EXPECT_EQ(list_texts(selected(dlg)), c.list);
            EXPECT_TRUE(enabled(remove_button(dlg)));  // the caller passed codes
            click(featplot_host_dialog_item(dlg, FEATPLOT_IDOK));
        });
        Codes codes(kMaxPlusFeatures, {101, 205});
        int32_t count = 2;
        SelectPlusFeatures(codes.data(), &count, c.english, nullptr);
        EXPECT_EQ(featplot_host_test_take_script_errors(), 0);
        EXPECT_EQ(count, static_cast<int32_t>(c.list.size()));
        const std::vector<featplot::MessageBoxRecord> shown = boxes();
        ASSERT_EQ(shown.size(), c.boxes.size());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i].text, c.boxes[i].first) << i;
            EXPECT_EQ(shown[i].caption, c.boxes[i].second) << i;
            EXPECT_EQ(shown[i].style, FEATPLOT_MB_OK) << i;
        }
    }
}

// Removes from the middle and the end keep the others in their order; a remove leaves nothing
// selected, so REMOVE again does nothing; OK writes the codes and names in list order.
TEST_F(PlusSelector, RemovesKeepTheListOrder) {
    script(IDD_SELECT_PLUS, [](FeatplotWindow dlg) {
        EXPECT_EQ(featplot_host_test_select(selected(dlg), 2), FEATPLOT_USER_DONE);  // BUILDING
        click(remove_button(dlg));
        EXPECT_EQ(featplot_host_test_select(selected(dlg), 3), FEATPLOT_USER_DONE);  // the last
        click(remove_button(dlg));
        click(remove_button(dlg));
        EXPECT_EQ(list_data(selected(dlg)), (Data{101, 205, 310}));
        pick(dlg, "FENCE");
        click(featplot_host_dialog_item(dlg, FEATPLOT_IDOK));
    });
    Codes codes(kMaxPlusFeatures, {101, 205, 150, 310, 402});
    int32_t count = 5;
    GuardedBuffer names(kMaxPlusFeatures * kSlot);
    SelectPlusFeatures(codes.data(), &count, 1, names.data());
    EXPECT_EQ(featplot_host_test_take_script_errors(), 0);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(codes.first(5), (std::vector<int32_t>{101, 205, 310, 520, 402}));
    EXPECT_EQ(names.text(0), "EDGE OF PAVEMENT");
    EXPECT_EQ(names.text(kSlot), "CURB AND GUTTER");
    EXPECT_EQ(names.text(2 * kSlot), "RIGHT OF WAY LINE");
    EXPECT_EQ(names.text(3 * kSlot), "FENCE");
    EXPECT_EQ(names.byte(4 * kSlot), GuardedBuffer::kFill);
    EXPECT_TRUE(names.guards_intact());
}

// Long texts: the tree shows at most 99 characters of a name or category (its category is
// still matched whole), a looked-up name is cut to 79, and a name slot gets at most 79 and
// its terminator, never spilling into the next slot.
TEST_F(PlusSelector, LongNamesAreCutToTheirBuffers) {
    const std::string name99(99, 'N');
    const std::string name150 = std::string(120, 'L') + std::string(30, 'X');
    const std::string category120(120, 'C');
    reference(
        "INSERT INTO [Feature English] ([Code Number], [Feature Name], [Code Category]) "
        "VALUES (701, '" +
        name99 + "', 'LONG'), (702, '" + name150 + "', '" + category120 + "')");
    script(IDD_SELECT_PLUS, [&](FeatplotWindow dlg) {
        const std::vector<TreeNode> nodes = tree_nodes(tree(dlg));
        ASSERT_EQ(nodes.size(), 7u);
        EXPECT_EQ(nodes[5], (TreeNode{"LONG", 0, {{name99, 701, {}}}}));
        EXPECT_EQ(nodes[6],
                  (TreeNode{category120.substr(0, 99), 0, {{name150.substr(0, 99), 702, {}}}}));
        EXPECT_EQ(list_texts(selected(dlg)), Texts{name99.substr(0, 79)});
        pick(dlg, name150.substr(0, 99).c_str());
        pick(dlg, name99.c_str());  // already in the list by its code
        EXPECT_EQ(list_texts(selected(dlg)), (Texts{name99.substr(0, 79), name150.substr(0, 99)}));
        click(featplot_host_dialog_item(dlg, FEATPLOT_IDOK));
    });
    Codes codes(kMaxPlusFeatures, {701});
    int32_t count = 1;
    GuardedBuffer names(kMaxPlusFeatures * kSlot);
    SelectPlusFeatures(codes.data(), &count, 1, names.data());
    EXPECT_EQ(featplot_host_test_take_script_errors(), 0);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(codes.first(2), (std::vector<int32_t>{701, 702}));
    EXPECT_EQ(names.text(0), name99.substr(0, 79));
    EXPECT_EQ(names.text(kSlot), name150.substr(0, 79));
    EXPECT_EQ(names.byte(2 * kSlot), GuardedBuffer::kFill);
    EXPECT_TRUE(names.guards_intact());
}

// Long texts of UTF-8 keep whole characters: a category and a name of two letters and 60 "ü"
// (122 bytes) show in the tree with 48 "ü" (98 bytes: the 99th is the first of the next one),
// and the looked-up name in the list and in the caller's slot with 38 (78 bytes).
TEST_F(PlusSelector, LongNamesOfUtf8KeepWholeCharacters) {
    std::string name = "ab";
    std::string category = "cd";
    for (int i = 0; i < 60; ++i) {
        name += "\xC3\xBC";
        category += "\xC3\xBC";
    }
    reference(
        "INSERT INTO [Feature English] ([Code Number], [Feature Name], [Code Category]) "
        "VALUES (703, '" +
        name + "', '" + category + "')");
    script(IDD_SELECT_PLUS, [&](FeatplotWindow dlg) {
        const std::vector<TreeNode> nodes = tree_nodes(tree(dlg));
        ASSERT_EQ(nodes.size(), 6u);
        EXPECT_EQ(nodes[5], (TreeNode{category.substr(0, 98), 0, {{name.substr(0, 98), 703, {}}}}));
        EXPECT_EQ(list_texts(selected(dlg)), Texts{name.substr(0, 78)});
        click(featplot_host_dialog_item(dlg, FEATPLOT_IDOK));
    });
    Codes codes(kMaxPlusFeatures, {703});
    int32_t count = 1;
    GuardedBuffer names(kMaxPlusFeatures * kSlot);
    SelectPlusFeatures(codes.data(), &count, 1, names.data());
    EXPECT_EQ(featplot_host_test_take_script_errors(), 0);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(names.text(0), name.substr(0, 78));
    EXPECT_EQ(names.byte(kSlot), GuardedBuffer::kFill);
    EXPECT_TRUE(names.guards_intact());
}

// The list holds at most max(kMaxPlusFeatures, the caller's count) entries: picks beyond are
// refused, so a caller with room for that many codes and names gets nothing written past it,
// and a caller's own longer list is kept whole.
TEST_F(PlusSelector, PicksBeyondTheCapAreRefused) {
    reference(
        "INSERT INTO [Feature English] ([Code Number], [Feature Name], [Code Category]) "
        "WITH RECURSIVE n(c) AS (SELECT 1000 UNION ALL SELECT c + 1 FROM n WHERE c < 1100) "
        "SELECT c, 'BULK ' || c, 'BULK' FROM n");
    const int32_t cap = kMaxPlusFeatures;

    // From an empty list: 101 picks, the last refused.
    script(IDD_SELECT_PLUS, [&](FeatplotWindow dlg) {
        for (int32_t code = 1000; code <= 1000 + cap; ++code) {
            pick(dlg, ("BULK " + std::to_string(code)).c_str());
        }
        EXPECT_EQ(list_texts(selected(dlg)).size(), static_cast<std::size_t>(cap));
        click(featplot_host_dialog_item(dlg, FEATPLOT_IDOK));
    });
    Codes codes(static_cast<std::size_t>(cap), {});
    int32_t count = 0;
    GuardedBuffer names(static_cast<std::size_t>(cap) * kSlot);
    SelectPlusFeatures(codes.data(), &count, 1, names.data());
    EXPECT_EQ(featplot_host_test_take_script_errors(), 0);
    ASSERT_EQ(count, cap);
    const std::vector<int32_t> written = codes.first(static_cast<std::size_t>(cap));
    for (int32_t i = 0; i < cap; ++i) EXPECT_EQ(written[static_cast<std::size_t>(i)], 1000 + i);
    EXPECT_EQ(names.text((static_cast<std::size_t>(cap) - 1) * kSlot), "BULK 1099");
    EXPECT_TRUE(codes.guards_intact());
    EXPECT_TRUE(names.guards_intact());

    // A caller's list longer than the cap is kept whole, and a pick on top is refused.
    std::vector<int32_t> many;
    for (int32_t i = 0; i < cap + 2; ++i) many.push_back(i % 2 == 0 ? 101 : 205);
    script(IDD_SELECT_PLUS, [&](FeatplotWindow dlg) {
        EXPECT_EQ(list_texts(selected(dlg)).size(), many.size());
        pick(dlg, "BULK 1000");
        EXPECT_EQ(list_texts(selected(dlg)).size(), many.size());
        click(featplot_host_dialog_item(dlg, FEATPLOT_IDOK));
    });
    Codes long_codes(many.size(), many);
    count = static_cast<int32_t>(many.size());
    SelectPlusFeatures(long_codes.data(), &count, 1, nullptr);
    EXPECT_EQ(featplot_host_test_take_script_errors(), 0);
    EXPECT_EQ(count, cap + 2);
    EXPECT_EQ(long_codes.first(many.size()), many);
    EXPECT_TRUE(long_codes.guards_intact());
}

// A dialog that cannot be started leaves count, codes and names as they were.
TEST_F(PlusSelector, FailedStartChangesNothing) {
    featplot_host_test_fail_dialog_creations(1);
    Codes codes(kMaxPlusFeatures, {101});
    int32_t count = 1;
    GuardedBuffer names(kMaxPlusFeatures * kSlot);
    SelectPlusFeatures(codes.data(), &count, 1, names.data());
    featplot_host_test_fail_dialog_creations(0);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(codes.first(1), std::vector<int32_t>{101});
    EXPECT_TRUE(names.untouched());
    EXPECT_EQ(featplot_host_test_take_script_errors(), 0);
}

// The template: OK, the tree, the unsorted notifying list, REMOVE disabled; no Cancel button.
TEST_F(PlusSelector, Template) {
    script(IDD_SELECT_PLUS, [](FeatplotWindow dlg) {
        EXPECT_EQ(featplot_host_dialog_item(dlg, FEATPLOT_IDCANCEL), 0u);
        EXPECT_EQ(featplot_host_control_kind(tree(dlg)), FEATPLOT_CONTROL_TREE);
        EXPECT_EQ(featplot_host_control_kind(selected(dlg)), FEATPLOT_CONTROL_LISTBOX);
        const uint32_t style = featplot_host_window_style(selected(dlg));
        EXPECT_EQ(style & (FEATPLOT_LBS_SORT | FEATPLOT_LBS_NOTIFY), FEATPLOT_LBS_NOTIFY);
        char text[16];
        featplot_host_window_text(remove_button(dlg), text, sizeof text);
        EXPECT_STREQ(text, "REMOVE");
        EXPECT_NE(featplot_host_window_style(remove_button(dlg)) & FEATPLOT_WS_DISABLED, 0u);
        featplot_host_test_press_key(dlg, FEATPLOT_VK_ESCAPE);
    });
    Codes codes(kMaxPlusFeatures, {});
    int32_t count = 0;
    SelectPlusFeatures(codes.data(), &count, 1, nullptr);
    EXPECT_EQ(featplot_host_test_take_script_errors(), 0);
    EXPECT_EQ(count, 0);
}

// The dialog's own connection to the reference data source is open only while the tree and
// the list are filled: the user already sees both with it closed.
TEST_F(PlusSelector, ConnectionOpenOnlyWhileFilling) {
    CSelectPlusDlg dlg;
    dlg.m_strTable = "[Feature English]";
    int32_t codes[kMaxPlusFeatures] = {101};
    dlg.m_pCodes = codes;
    dlg.m_nCount = 1;
    script(IDD_SELECT_PLUS, [&](FeatplotWindow window) {
        EXPECT_FALSE(dlg.m_database.IsOpen());
        EXPECT_EQ(tree_nodes(tree(window)), kEnglishTree);
        EXPECT_EQ(list_texts(selected(window)), Texts{"EDGE OF PAVEMENT"});
        featplot_host_test_press_key(window, FEATPLOT_VK_ESCAPE);
    });
    featplot::ResourceScope resources;
    EXPECT_EQ(dlg.DoModal(), FEATPLOT_IDCANCEL);
    EXPECT_EQ(featplot_host_test_take_script_errors(), 0);
}

}  // namespace
