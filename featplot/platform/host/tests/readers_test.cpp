// The test header's readers: what they read, and that reading sends no message and changes
// nothing (no selection, no counter).
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "platform/featplot_host.h"
#include "platform/featplot_host_test.h"

namespace {

// The dialog and control ids only have to agree between kControls, kTemplates and the lookups made
// through control(); every test finds its controls by these values.
constexpr int IDD_READ = 960;
constexpr int IDC_NAME = 1401;
constexpr int IDC_LABEL = 1402;
constexpr int IDC_BAR = 1403;
constexpr int IDC_SPIN = 1404;
constexpr int IDC_SORTED = 1405;
constexpr int IDC_TREE = 1406;
constexpr int IDC_OTHER_TREE = 1407;

constexpr uint32_t kVisible = FEATPLOT_WS_VISIBLE;

// The order here is the order in which the dialog creates its controls, so the first test's
// expected class list and its indices 2 and 9 depend on it. The list box sorts, which is why items
// read back alphabetically. There are two trees so an item of one can be read through the other.
const FeatplotControlTemplate kControls[] = {
    {FEATPLOT_IDOK, FEATPLOT_CONTROL_BUTTON, "OK", kVisible | FEATPLOT_BS_DEFPUSHBUTTON, {}},
    {IDC_NAME, FEATPLOT_CONTROL_EDIT, "", kVisible, {}},
    {IDC_LABEL, FEATPLOT_CONTROL_STATIC, "Name", kVisible, {}},
    {IDC_BAR, FEATPLOT_CONTROL_PROGRESS, "", kVisible, {}},
    {IDC_SPIN, FEATPLOT_CONTROL_SPIN, "", kVisible, {}},
    {IDC_SORTED,
     FEATPLOT_CONTROL_LISTBOX,
     "",
     kVisible | FEATPLOT_LBS_SORT | FEATPLOT_LBS_NOTIFY,
     {}},
    {IDC_TREE, FEATPLOT_CONTROL_TREE, "", kVisible, {}},
    {IDC_OTHER_TREE, FEATPLOT_CONTROL_TREE, "", kVisible, {}},
};

// The one template, registered under kModuleMark; its control count comes from std::size, so
// adding a control to kControls needs no change here.
const FeatplotDialogTemplate kTemplates[] = {
    {IDD_READ,
     "Readers",
     kVisible,
     kControls,
     static_cast<int32_t>(std::size(kControls)),
     {},
     nullptr,
     0},
};

// Only the address is used: registration, the resource handle and release all pass &kModuleMark,
// so they must name this same object.
const char kModuleMark = 0;

// Every message that reaches the dialog's procedure (its controls' notices come here too).
int g_messages = 0;

// The procedure forwards to the default one so the dialog still behaves normally. Tests zero
// g_messages once setup is done, so any later count means a read sent a message.
intptr_t counting_proc(FeatplotWindow window, uint32_t message, uintptr_t wparam, intptr_t lparam,
                       void*) {
    ++g_messages;
    return featplot_host_default_window_proc(window, message, wparam, lparam);
}

// The counters test sends FEATPLOT_WM_USER here and expects the throw to be recorded as one
// handler failure while the test itself carries on.
intptr_t throwing_proc(FeatplotWindow, uint32_t message, uintptr_t, intptr_t, void*) {
    if (message == FEATPLOT_WM_USER) throw 1;
    return 0;
}

// The first call, with no buffer, asks only for the length; a negative answer means no such
// window. The second call gets one extra byte for the terminator, which resize then drops. For the
// dialog, "#32770" gives 6, so the buffer is 7 bytes.
std::string class_of(FeatplotWindow window) {
    const int32_t length = featplot_host_test_window_class(window, nullptr, 0);
    if (length < 0) return "(none)";
    std::string text(static_cast<size_t>(length) + 1, '\0');
    featplot_host_test_window_class(window, &text[0], length + 1);
    text.resize(static_cast<size_t>(length));
    return text;
}

// Same two-call pattern as class_of; data is filled only by the second call, so when the item is
// missing *data is left as it was.
std::string list_text(FeatplotWindow list, int32_t index, uintptr_t* data) {
    const int32_t length = featplot_host_test_list_item(list, index, nullptr, 0, nullptr);
    if (length < 0) return "(none)";
    std::string text(static_cast<size_t>(length) + 1, '\0');
    featplot_host_test_list_item(list, index, &text[0], length + 1, data);
    text.resize(static_cast<size_t>(length));
    return text;
}

// The tree as shown, one line per item: its depth in dots, text, "=" and data.
std::vector<std::string> tree_lines(FeatplotWindow tree, FeatplotTreeItem first,
                                    const std::string& depth = "") {
    std::vector<std::string> lines;
    // Walks the siblings with tree_next until 0 and, for each one, recurses into its first child
    // with one more dot, so lines come out depth-first in display order. data starts at 99 so that
    // a value the reader never wrote would show up in the line.
    for (FeatplotTreeItem i = first; i != 0; i = featplot_host_test_tree_next(tree, i)) {
        char text[64];
        uintptr_t data = 99;
        featplot_host_test_tree_item(tree, i, text, sizeof text, &data);
        lines.push_back(depth + text + "=" + std::to_string(data));
        const std::vector<std::string> below =
            tree_lines(tree, featplot_host_test_tree_child(tree, i), depth + ".");
        lines.insert(lines.end(), below.begin(), below.end());
    }
    return lines;
}

// parent may be 0 or FEATPLOT_TVI_ROOT (the tree test uses both and gets top-level items from
// each); after may be FEATPLOT_TVI_FIRST, FEATPLOT_TVI_LAST or a sibling item. The message's
// result is the new item's handle.
FeatplotTreeItem insert(FeatplotWindow tree, FeatplotTreeItem parent, FeatplotTreeItem after,
                        const char* text, uintptr_t data) {
    FeatplotTreeInsert spec{parent, after, text, data};
    return static_cast<FeatplotTreeItem>(featplot_host_send_message(
        tree, FEATPLOT_TVM_INSERTITEM, 0, reinterpret_cast<intptr_t>(&spec)));
}

class Readers : public ::testing::Test {
protected:
    // Templates must be registered before the dialog is created. The resource handle points at
    // kModuleMark only around create_dialog, so the IDD_READ lookup finds this template and later
    // code sees the earlier handle again. g_messages is zeroed after showing the dialog so that
    // creation and show messages are not counted.
    void SetUp() override {
        featplot_host_register_templates(&kModuleMark, kTemplates,
                                         static_cast<int32_t>(std::size(kTemplates)));
        FeatplotWindowSpec spec{"ReaderMain", "Main", 0, kVisible, counting_proc, nullptr};
        main_ = featplot_host_create_window(&spec);
        const FeatplotInstance saved = featplot_host_resource_handle();
        featplot_host_set_resource_handle(&kModuleMark);
        dialog_ = featplot_host_create_dialog(IDD_READ, main_, counting_proc, nullptr);
        featplot_host_set_resource_handle(saved);
        ASSERT_NE(dialog_, 0u);
        featplot_host_show_window(dialog_, 1);
        g_messages = 0;
    }
    void TearDown() override {
        // The window count must then be 0, so any window a test creates beyond main_ and its
        // dialog has to be destroyed by that test.
        featplot_host_destroy_window(main_);  // and the dialog it owns
        featplot_host_release_module(&kModuleMark);
        EXPECT_EQ(featplot_host_test_window_count(), 0);
    }
    FeatplotWindow control(int id) { return featplot_host_dialog_item(dialog_, id); }

    FeatplotWindow main_ = 0;
    FeatplotWindow dialog_ = 0;
};

// One window is created and destroyed to show that gone windows are skipped; the other, last, is
// destroyed at the end for TearDown's count.
TEST_F(Readers, EveryWindowInCreationOrderWithItsClass) {
    FeatplotWindowSpec spec{"Later", "", 0, 0, counting_proc, nullptr};
    const FeatplotWindow later = featplot_host_create_window(&spec);
    const FeatplotWindow last = featplot_host_create_window(&spec);
    featplot_host_destroy_window(later);
    g_messages = 0;

    std::vector<std::string> classes;
    std::vector<FeatplotWindow> order;
    // Starting from 0 yields the first window; each call returns the one created after its
    // argument.
    for (FeatplotWindow w = featplot_host_test_next_window(0); w != 0;
         w = featplot_host_test_next_window(w)) {
        order.push_back(w);
        classes.push_back(class_of(w));
    }
    // The main window, the dialog, its controls in template order, then the window created
    // last; the destroyed one is left out.
    EXPECT_EQ(classes, (std::vector<std::string>{"ReaderMain", "#32770", "Button", "Edit", "Static",
                                                 "msctls_progress32", "msctls_updown32", "ListBox",
                                                 "SysTreeView32", "SysTreeView32", "Later"}));
    // 11 is the main window, the dialog, its eight controls and last.
    ASSERT_EQ(order.size(), 11u);
    EXPECT_EQ(order[0], main_);
    EXPECT_EQ(order[1], dialog_);
    EXPECT_EQ(order[2], control(FEATPLOT_IDOK));
    EXPECT_EQ(order[9], control(IDC_OTHER_TREE));
    EXPECT_EQ(order[10], last);
    // A window that is gone still marks a place in the order.
    EXPECT_EQ(featplot_host_test_next_window(later), last);
    EXPECT_EQ(featplot_host_test_next_window(last), 0u);

    // The class cut to the buffer, its full length answered; none for a window that is gone.
    char cut[4] = "xyz";
    // A 4-byte buffer takes three characters plus a terminator, while the answer is the full
    // length of "#32770", which is 6.
    EXPECT_EQ(featplot_host_test_window_class(dialog_, cut, sizeof cut), 6);
    EXPECT_STREQ(cut, "#32");
    EXPECT_EQ(class_of(later), "(none)");
    EXPECT_EQ(class_of(0), "(none)");
    EXPECT_EQ(g_messages, 0);  // no procedure was asked
    featplot_host_destroy_window(last);
}

TEST_F(Readers, ListItemsWithTheirDataInShownOrder) {
    const FeatplotWindow list = control(IDC_SORTED);
    // Each word's data is set at the index ADDSTRING returned, so the data follows the word
    // through sorting: pier 500, Abutment 501, deck 502, abutment 503. Sorted, that gives 501,
    // 503, 502, 500.
    const char* words[] = {"pier", "Abutment", "deck", "abutment"};
    for (size_t i = 0; i < std::size(words); ++i) {
        const intptr_t at = featplot_host_send_message(list, FEATPLOT_LB_ADDSTRING, 0,
                                                       reinterpret_cast<intptr_t>(words[i]));
        featplot_host_send_message(list, FEATPLOT_LB_SETITEMDATA, static_cast<uintptr_t>(at),
                                   static_cast<intptr_t>(500 + i));
    }
    // Index 2 is "deck" once sorted; the end of the test checks that the reads did not move it.
    featplot_host_send_message(list, FEATPLOT_LB_SETCURSEL, 2, 0);
    g_messages = 0;

    std::vector<std::string> texts;
    std::vector<uintptr_t> data;
    for (int32_t i = 0; i < 4; ++i) {
        uintptr_t d = 0;
        texts.push_back(list_text(list, i, &d));
        data.push_back(d);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Abutment", "abutment", "deck", "pier"}));
    EXPECT_EQ(data, (std::vector<uintptr_t>{501, 503, 502, 500}));

    // Past either end, and on a control that is no list, there is no item; data is left.
    struct Case {
        FeatplotWindow window;
        int32_t index;
    };
    // The list holds 4 items, so -1 and 4 fall just outside it; then a tree, a static and no
    // window at all.
    for (const Case& c : {Case{list, -1}, Case{list, 4}, Case{control(IDC_TREE), 0},
                          Case{control(IDC_LABEL), 0}, Case{0, 0}}) {
        uintptr_t d = 7;
        char text[8] = "kept";
        EXPECT_EQ(featplot_host_test_list_item(c.window, c.index, text, sizeof text, &d), -1)
            << c.window << " " << c.index;
        EXPECT_EQ(d, 7u);
        EXPECT_STREQ(text, "kept");
    }
    // Cut to the buffer; the full length answered.
    char cut[4];
    // "Abutment" is 8 bytes, so 3 are copied and a terminator added.
    EXPECT_EQ(featplot_host_test_list_item(list, 0, cut, sizeof cut, nullptr), 8);
    EXPECT_STREQ(cut, "Abu");

    // Reading moved nothing and told nobody.
    FeatplotControlState state{};
    featplot_host_test_control_state(list, &state);
    EXPECT_EQ(state.selection, 2);
    EXPECT_EQ(state.item_count, 4);
    EXPECT_EQ(g_messages, 0);
}

TEST_F(Readers, TreeItemsAsShownWithTheirDataAndParents) {
    const FeatplotWindow tree = control(IDC_TREE);
    // Roads goes in last, Bridges last and Survey first, giving Survey, Roads, Bridges. Under
    // Roads, Curb is placed last and Edge first; Pier is placed after Deck, and Joint goes under
    // Deck.
    const FeatplotTreeItem roads = insert(tree, FEATPLOT_TVI_ROOT, FEATPLOT_TVI_LAST, "Roads", 0);
    const FeatplotTreeItem bridges = insert(tree, 0, FEATPLOT_TVI_LAST, "Bridges", 0);
    const FeatplotTreeItem top = insert(tree, 0, FEATPLOT_TVI_FIRST, "Survey", 0);
    const FeatplotTreeItem curb = insert(tree, roads, FEATPLOT_TVI_LAST, "Curb", 205);
    insert(tree, roads, FEATPLOT_TVI_FIRST, "Edge of pavement", 301);
    const FeatplotTreeItem deck = insert(tree, bridges, FEATPLOT_TVI_LAST, "Deck", 410);
    insert(tree, deck, FEATPLOT_TVI_LAST, "Joint", 411);
    insert(tree, bridges, deck, "Pier", 420);
    // Curb is selected so that the end of the test can show that no read moved the selection.
    featplot_host_send_message(tree, FEATPLOT_TVM_SELECTITEM, FEATPLOT_TVGN_CARET,
                               static_cast<intptr_t>(curb));
    g_messages = 0;

    EXPECT_EQ(featplot_host_test_tree_root(tree), top);
    EXPECT_EQ(tree_lines(tree, featplot_host_test_tree_root(tree)),
              (std::vector<std::string>{"Survey=0", "Roads=0", ".Edge of pavement=301", ".Curb=205",
                                        "Bridges=0", ".Deck=410", "..Joint=411", ".Pier=420"}));
    EXPECT_EQ(featplot_host_test_tree_parent(tree, curb), roads);
    EXPECT_EQ(featplot_host_test_tree_parent(tree, roads), 0u);
    EXPECT_EQ(featplot_host_test_tree_next(tree, bridges), 0u);
    EXPECT_EQ(featplot_host_test_tree_child(tree, curb), 0u);

    // An item read through another tree, a deleted item, no tree: nothing, data left alone.
    const FeatplotWindow other = control(IDC_OTHER_TREE);
    EXPECT_EQ(featplot_host_test_tree_root(other), 0u);
    // Deleting Survey makes Roads the root and leaves top as a handle to an item that is gone.
    featplot_host_send_message(tree, FEATPLOT_TVM_DELETEITEM, 0, static_cast<intptr_t>(top));
    g_messages = 0;
    struct Case {
        FeatplotWindow window;
        FeatplotTreeItem item;
    };
    // Curb read through the other tree, the deleted Survey, Curb read through a list box, and item
    // 0; each must give -1 or 0 and leave d as it was.
    for (const Case& c :
         {Case{other, curb}, Case{tree, top}, Case{control(IDC_SORTED), curb}, Case{tree, 0}}) {
        uintptr_t d = 7;
        EXPECT_EQ(featplot_host_test_tree_item(c.window, c.item, nullptr, 0, &d), -1);
        EXPECT_EQ(d, 7u);
        EXPECT_EQ(featplot_host_test_tree_child(c.window, c.item), 0u);
        EXPECT_EQ(featplot_host_test_tree_next(c.window, c.item), 0u);
        EXPECT_EQ(featplot_host_test_tree_parent(c.window, c.item), 0u);
    }
    EXPECT_EQ(featplot_host_test_tree_root(control(IDC_SORTED)), 0u);
    EXPECT_EQ(featplot_host_test_tree_root(tree), roads);
    // With no buffer the answer is just the length of "Roads", which is 5.
    EXPECT_EQ(featplot_host_test_tree_item(tree, roads, nullptr, 0, nullptr), 5);

    // A tree takes no double click.
    EXPECT_EQ(featplot_host_test_double_click(tree, static_cast<int32_t>(roads)),
              FEATPLOT_USER_WRONG_KIND);

    // The selection stays where the program put it; nobody was told anything.
    FeatplotControlState state{};
    featplot_host_test_control_state(tree, &state);
    EXPECT_EQ(state.selection, static_cast<int32_t>(curb));
    EXPECT_EQ(g_messages, 0);
}

// A text handed out into a buffer too small for it is cut alike on every way out: a text of
// UTF-8 between two characters, any other text (Latin-1 here) by bytes, with zeros after it to
// the buffer's end; a text that fits is followed by its terminator alone. The way out answers
// the full length, FEATPLOT_WM_GETTEXT the bytes it copied.
TEST_F(Readers, TextsCutToABufferKeepWholeCharacters) {
    // For "GREEN", 3 bytes and a terminator fit. For the UTF-8 text, the third byte would split
    // the two-byte character, so 2 bytes are copied and zeros fill the rest. The Latin-1 byte is
    // copied as it stands. "GR" fits, leaving the last '#' unwritten.
    struct Case {
        const char* text;
        std::string buffer;  // the 4 bytes of the buffer afterwards
        intptr_t copied;
    };
    const Case cases[] = {
        {"GREEN", std::string("GRE\0", 4), 3},
        {"GR\xC3\x9CN", std::string("GR\0\0", 4), 2},  // "GRÜN": the cut falls inside "Ü"
        {"GR\xDCNE", std::string("GR\xDC\0", 4), 3},   // Latin-1 "GRÜNE"
        {"GR", std::string("GR\0#", 4), 2},
    };
    const FeatplotWindow edit = control(IDC_NAME);
    const FeatplotWindow tree = control(IDC_TREE);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // strlen is the full length that window_text, TVM_GETITEMTEXT and the tree reader answer;
        // WM_GETTEXT answers c.copied instead.
        const intptr_t length = static_cast<intptr_t>(std::strlen(c.text));
        ASSERT_EQ(featplot_host_set_window_text(edit, c.text), 1);
        // Every case adds another root item; each read uses its own handle, so earlier items do
        // not matter.
        const FeatplotTreeItem item = insert(tree, FEATPLOT_TVI_ROOT, FEATPLOT_TVI_LAST, c.text, 0);

        char buffer[4];
        // Filling with '#' shows which bytes the call left unwritten.
        std::memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(featplot_host_window_text(edit, buffer, sizeof buffer), length);
        EXPECT_EQ(std::string(buffer, sizeof buffer), c.buffer);

        std::memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(featplot_host_send_message(edit, FEATPLOT_WM_GETTEXT, sizeof buffer,
                                             reinterpret_cast<intptr_t>(buffer)),
                  c.copied);
        EXPECT_EQ(std::string(buffer, sizeof buffer), c.buffer);

        std::memset(buffer, '#', sizeof buffer);
        // For TVM_GETITEMTEXT the item travels in wparam and the buffer with its size in lparam.
        FeatplotTextBuffer out{buffer, sizeof buffer};
        EXPECT_EQ(featplot_host_send_message(tree, FEATPLOT_TVM_GETITEMTEXT, item,
                                             reinterpret_cast<intptr_t>(&out)),
                  length);
        EXPECT_EQ(std::string(buffer, sizeof buffer), c.buffer);

        std::memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(featplot_host_test_tree_item(tree, item, buffer, sizeof buffer, nullptr), length);
        EXPECT_EQ(std::string(buffer, sizeof buffer), c.buffer);
    }
}

// This test takes no fixture; the first three calls zero any counts left by earlier tests, so only
// what follows is counted.
TEST(ReaderCounters, ReadingACounterLeavesItForTheNextReadAndTheTake) {
    featplot_host_test_take_script_errors();
    featplot_host_test_take_handler_failures();
    featplot_host_test_clear_scripts();

    // Two script errors: runs of a template that no script drives.
    featplot_host_register_templates(&kModuleMark, kTemplates,
                                     static_cast<int32_t>(std::size(kTemplates)));
    const FeatplotInstance saved = featplot_host_resource_handle();
    featplot_host_set_resource_handle(&kModuleMark);
    // With no script queued for IDD_READ, each run answers FEATPLOT_IDCANCEL and adds one script
    // error, which makes two.
    EXPECT_EQ(featplot_host_run_modal_dialog(IDD_READ, 0, nullptr, nullptr), FEATPLOT_IDCANCEL);
    EXPECT_EQ(featplot_host_run_modal_dialog(IDD_READ, 0, nullptr, nullptr), FEATPLOT_IDCANCEL);
    featplot_host_set_resource_handle(saved);
    featplot_host_release_module(&kModuleMark);
    // One handler failure.
    FeatplotWindowSpec spec{"Thrower", "", 0, 0, throwing_proc, nullptr};
    const FeatplotWindow thrower = featplot_host_create_window(&spec);
    // throwing_proc throws on this message, which adds the one handler failure.
    featplot_host_send_message(thrower, FEATPLOT_WM_USER, 0, 0);
    featplot_host_destroy_window(thrower);
    // Three scripts queued for templates that never run.
    const FeatplotDialogScript never = [](FeatplotWindow, void*) {};
    // No template has these ids, so the three scripts stay queued; they do not have to be the same
    // id.
    featplot_host_test_queue_script(990, never, nullptr);
    featplot_host_test_queue_script(990, never, nullptr);
    featplot_host_test_queue_script(991, never, nullptr);

    // Each counter is paired with its reader and its taker. The reader is called twice to show
    // that reading leaves the count, then the take must return the same count and reset it to 0.
    struct Counter {
        const char* name;
        int32_t (*read)(void);
        int32_t (*take)(void);
        int32_t expected;
    };
    const Counter counters[] = {
        {"script errors", featplot_host_test_script_errors, featplot_host_test_take_script_errors,
         2},
        {"handler failures", featplot_host_test_handler_failures,
         featplot_host_test_take_handler_failures, 1},
        {"queued scripts", featplot_host_test_queued_scripts, featplot_host_test_clear_scripts, 3},
    };
    for (const Counter& c : counters) {
        EXPECT_EQ(c.read(), c.expected) << c.name;
        EXPECT_EQ(c.read(), c.expected) << c.name << ", read again";
        EXPECT_EQ(c.take(), c.expected) << c.name << ", taken after the reads";
        EXPECT_EQ(c.read(), 0) << c.name << ", read after the take";
    }
    // The thrower was destroyed and both modal runs ended, so no window is left over.
    EXPECT_EQ(featplot_host_test_window_count(), 0);
}

}  // namespace
