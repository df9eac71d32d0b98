// The annotation picker (GetAnnotationFromDB, dialog 134) with a scripted user, on the
// fixture's reference database through the real driver manager.
#include <gtest/gtest.h>

#include <strings.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "comma_locale.h"
#include "dialogs/dialog_templates.h"
#include "featplot.h"
#include "mailbox.h"
#include "picker_test_support.h"
#include "platform/featplot_host_test.h"

using namespace picker_test;
using featplot::IDC_CATEGORY_LIST;
using featplot::IDC_MESSAGE_LIST;
using featplot::IDD_ANNOTATION;

namespace {

using Texts = std::vector<std::string>;

FeatplotWindow categories(FeatplotWindow dlg) {
    return featplot_host_dialog_item(dlg, IDC_CATEGORY_LIST);
}
FeatplotWindow messages(FeatplotWindow dlg) {
    return featplot_host_dialog_item(dlg, IDC_MESSAGE_LIST);
}

// The index of the item whose text is exactly text (case counts); -1 none.
int32_t index_of(FeatplotWindow list, const std::string& text) {
    const Texts texts = list_texts(list);
    const auto found = std::find(texts.begin(), texts.end(), text);
    return found == texts.end() ? -1 : static_cast<int32_t>(found - texts.begin());
}

// Selects a category as the user does and answers the messages the list then shows.
Texts pick_category(FeatplotWindow dlg, const std::string& category) {
    const int32_t index = index_of(categories(dlg), category);
    EXPECT_GE(index, 0) << category;
    EXPECT_EQ(featplot_host_test_select(categories(dlg), index), FEATPLOT_USER_DONE);
    return list_texts(messages(dlg));
}

void click(FeatplotWindow dlg, int32_t id) {
    EXPECT_EQ(featplot_host_test_click(featplot_host_dialog_item(dlg, id)), FEATPLOT_USER_DONE);
}

class AnnotationPicker : public PickerTest {
protected:
    void units(int32_t value) { featplot::mailbox::set_draw_parameters(value, 0, 1); }
};

// Units exactly 1 show the English table; 0 and every other value the metric one. The
// category list is sorted and the message list empty until a category is chosen; the picked
// message comes back with 1, and the resource handle is back as the caller had it.
TEST_F(AnnotationPicker, UnitsChooseTheTable) {
    struct Case {
        int32_t units;
        Texts categories;
        std::string category;
        Texts messages;
        int32_t pick;
    };
    const Texts english = {"OWNER'S NOTES", "OWNERS NOTES", "PAVEMENT", "TREES"};
    const Texts metric = {"PAVEMENT", "TREES"};
    const Case cases[] = {
        {1, english, "PAVEMENT", {"EDGE OF ASPHALT", "EDGE OF CONCRETE"}, 1},
        {0, metric, "PAVEMENT", {"EDGE OF ASPHALT (M)"}, 0},
        {2, metric, "TREES", {"300 mm MAPLE"}, 0},
        {-1, metric, "TREES", {"300 mm MAPLE"}, 0},
    };
    const char otherModule = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.units);
        units(c.units);
        script(IDD_ANNOTATION, [&](FeatplotWindow dlg) {
            char caption[64];
            featplot_host_window_text(dlg, caption, sizeof caption);
            EXPECT_STREQ(caption, "Feature Annotation");
            EXPECT_EQ(list_texts(categories(dlg)), c.categories);
            EXPECT_TRUE(list_texts(messages(dlg)).empty());
            EXPECT_EQ(pick_category(dlg, c.category), c.messages);
            EXPECT_EQ(featplot_host_test_select(messages(dlg), c.pick), FEATPLOT_USER_DONE);
            click(dlg, FEATPLOT_IDOK);
        });
        featplot_host_set_resource_handle(&otherModule);
        GuardedBuffer message(256);
        EXPECT_EQ(GetAnnotationFromDB(message.data()), 1);
        EXPECT_EQ(message.text(), c.messages[static_cast<std::size_t>(c.pick)]);
        EXPECT_TRUE(message.guards_intact());
        EXPECT_EQ(featplot_host_resource_handle(), &otherModule);
        EXPECT_EQ(featplot_host_test_take_script_errors(), 0);
    }
    featplot_host_set_resource_handle(nullptr);
    EXPECT_TRUE(boxes().empty());
}

// A category is compared whole and with its case: an apostrophe is plain text, % and _ are
// no wildcards, and a twin differing only in case lists only its own messages. Each change
// empties the message list first; the messages are sorted.
TEST_F(AnnotationPicker, CategoriesMatchExactly) {
    reference(
        "INSERT INTO [Annotation English] ([Category], [Message]) VALUES"
        " ('TREES', '10\" BIRCH'), ('Trees', 'HEDGE'),"
        " ('GRADE 5%', 'FIVE PERCENT'), ('GRADE 5% OR MORE', 'STEEP'),"
        " ('GRADE_5', 'UNDERSCORE'), ('GRADEX5', 'LETTER X')");
    units(1);
    script(IDD_ANNOTATION, [&](FeatplotWindow dlg) {
        Texts shown = list_texts(categories(dlg));
        Texts sorted = shown;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const std::string& a, const std::string& b) {
                             return strcasecmp(a.c_str(), b.c_str()) < 0;
                         });
        EXPECT_EQ(shown, sorted);
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(shown, (Texts{"GRADE 5%", "GRADE 5% OR MORE", "GRADEX5", "GRADE_5",
                                "OWNER'S NOTES", "OWNERS NOTES", "PAVEMENT", "TREES", "Trees"}));

        EXPECT_EQ(pick_category(dlg, "OWNER'S NOTES"), Texts{"SEE DEED BOOK 112 PAGE 40"});
        EXPECT_EQ(pick_category(dlg, "GRADE 5%"), Texts{"FIVE PERCENT"});
        EXPECT_EQ(pick_category(dlg, "GRADE_5"), Texts{"UNDERSCORE"});
        EXPECT_EQ(pick_category(dlg, "TREES"), (Texts{"10\" BIRCH", "12\" MAPLE", "24\" OAK"}));
        EXPECT_EQ(pick_category(dlg, "Trees"), Texts{"HEDGE"});
        EXPECT_EQ(pick_category(dlg, "PAVEMENT"), (Texts{"EDGE OF ASPHALT", "EDGE OF CONCRETE"}));
        EXPECT_EQ(featplot_host_test_double_click(messages(dlg), 0), FEATPLOT_USER_DONE);
    });
    GuardedBuffer message(256);
    EXPECT_EQ(GetAnnotationFromDB(message.data()), 1);
    EXPECT_EQ(message.text(), "EDGE OF ASPHALT");
    EXPECT_EQ(featplot_host_test_take_script_errors(), 0);
}

// How the run ends: OK answers 1 with the picked message or an empty one; a double click
// answers at once; Cancel and Escape answer 0 and leave the buffer as it was.
TEST_F(AnnotationPicker, EndingsOfTheRun) {
    struct Case {
        const char* name;
        std::function<void(FeatplotWindow)> steps;
        int32_t result;
        const char* message;  // null: the buffer is untouched
    };
    const Case cases[] = {
        {"OK with nothing chosen", [](FeatplotWindow dlg) { click(dlg, FEATPLOT_IDOK); }, 1, ""},
        {"OK with a category but no message",
         [](FeatplotWindow dlg) {
             pick_category(dlg, "TREES");
             click(dlg, FEATPLOT_IDOK);
         },
         1, ""},
        {"a message picked, then another category",
         [](FeatplotWindow dlg) {
             pick_category(dlg, "TREES");
             featplot_host_test_select(messages(dlg), 0);
             EXPECT_EQ(pick_category(dlg, "PAVEMENT"),
                       (Texts{"EDGE OF ASPHALT", "EDGE OF CONCRETE"}));
             click(dlg, FEATPLOT_IDOK);
         },
         1, ""},
        {"Enter with a message",
         [](FeatplotWindow dlg) {
             pick_category(dlg, "TREES");
             featplot_host_test_select(messages(dlg), 1);
             featplot_host_test_press_key(messages(dlg), FEATPLOT_VK_RETURN);
         },
         1, "24\" OAK"},
        {"double click",
         [](FeatplotWindow dlg) {
             pick_category(dlg, "TREES");
             EXPECT_EQ(featplot_host_test_double_click(messages(dlg), 0), FEATPLOT_USER_DONE);
             FeatplotWindowState state;
             featplot_host_test_window_state(dlg, &state);
             EXPECT_TRUE(state.dialog_ended);
             EXPECT_EQ(state.dialog_result, FEATPLOT_IDOK);
         },
         1, "12\" MAPLE"},
        {"Cancel",
         [](FeatplotWindow dlg) {
             pick_category(dlg, "TREES");
             featplot_host_test_select(messages(dlg), 0);
             click(dlg, FEATPLOT_IDCANCEL);
         },
         0, nullptr},
        {"Escape",
         [](FeatplotWindow dlg) {
             pick_category(dlg, "PAVEMENT");
             featplot_host_test_select(messages(dlg), 0);
             featplot_host_test_press_key(dlg, FEATPLOT_VK_ESCAPE);
         },
         0, nullptr},
    };
    units(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        script(IDD_ANNOTATION, c.steps);
        GuardedBuffer message(256);
        EXPECT_EQ(GetAnnotationFromDB(message.data()), c.result);
        if (c.message == nullptr) {
            EXPECT_TRUE(message.untouched());
        } else {
            EXPECT_EQ(message.text(), c.message);
            EXPECT_TRUE(message.guards_intact());
        }
        EXPECT_EQ(featplot_host_test_take_script_errors(), 0);
    }
}

// A dialog that cannot be started answers 0 and leaves the buffer untouched (not 1 with an
// empty message, which would look like an empty message picked).
TEST_F(AnnotationPicker, FailedStartAnswersZero) {
    featplot_host_test_fail_dialog_creations(1);
    GuardedBuffer message(256);
    EXPECT_EQ(GetAnnotationFromDB(message.data()), 0);
    EXPECT_TRUE(message.untouched());
    featplot_host_test_fail_dialog_creations(0);
    EXPECT_EQ(featplot_host_test_take_script_errors(), 0);
}

// A table that cannot be read shows no box and no categories; the user can only cancel or
// return an empty message.
TEST_F(AnnotationPicker, UnreadableTableShowsNoBox) {
    reference("DROP TABLE [Annotation Metric]");
    units(0);
    script(IDD_ANNOTATION, [](FeatplotWindow dlg) {
        EXPECT_TRUE(list_texts(categories(dlg)).empty());
        click(dlg, FEATPLOT_IDOK);
    });
    GuardedBuffer message(256);
    EXPECT_EQ(GetAnnotationFromDB(message.data()), 1);
    EXPECT_EQ(message.text(), "");
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(featplot_host_test_take_script_errors(), 0);
}

// A message longer than the text binding arrives cut to 255 bytes, which a 256-byte buffer
// holds with its terminator: a message of UTF-8 (200 "ü") with whole characters only (127 of
// them), one of an 8-bit set (Latin-1) by bytes.
TEST_F(AnnotationPicker, LongMessageFitsTheDocumentedBuffer) {
    auto repeat = [](const std::string& part, std::size_t times) {
        std::string text;
        for (std::size_t i = 0; i < times; ++i) text += part;
        return text;
    };
    struct Case {
        const char* category;
        std::string message;
        std::string picked;
    };
    const Case cases[] = {
        {"LONG", std::string(300, 'M'), std::string(255, 'M')},
        {"UTF-8", repeat("\xC3\xBC", 200), repeat("\xC3\xBC", 127)},
        {"LATIN-1", repeat("\xFC", 300), repeat("\xFC", 255)},
    };
    units(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        reference("INSERT INTO [Annotation English] ([Category], [Message]) VALUES ('" +
                  std::string(c.category) + "', " +
                  featplot_testing::OdbcSandbox::text_value(c.message) + ")");
        script(IDD_ANNOTATION, [&c](FeatplotWindow dlg) {
            pick_category(dlg, c.category);
            featplot_host_test_double_click(messages(dlg), 0);
        });
        GuardedBuffer message(256);
        EXPECT_EQ(GetAnnotationFromDB(message.data()), 1);
        EXPECT_EQ(message.text(), c.picked);
        EXPECT_TRUE(message.guards_intact());
    }
}

// The template as the user meets it: buttons, the two sorted and notifying lists, the labels.
TEST_F(AnnotationPicker, Template) {
    units(1);
    script(IDD_ANNOTATION, [](FeatplotWindow dlg) {
        struct Expected {
            int32_t id;
            int32_t kind;
            const char* text;
        };
        const Expected controls[] = {
            {FEATPLOT_IDOK, FEATPLOT_CONTROL_BUTTON, "OK"},
            {FEATPLOT_IDCANCEL, FEATPLOT_CONTROL_BUTTON, "Cancel"},
            {IDC_CATEGORY_LIST, FEATPLOT_CONTROL_LISTBOX, ""},
            {IDC_MESSAGE_LIST, FEATPLOT_CONTROL_LISTBOX, ""},
            {-1, FEATPLOT_CONTROL_STATIC, "Message List"},
            {-1, FEATPLOT_CONTROL_STATIC, "Message Category"},
        };
        FeatplotWindow control = featplot_host_dialog_item(dlg, FEATPLOT_IDOK);
        for (const Expected& e : controls) {
            ASSERT_NE(control, 0u);
            EXPECT_EQ(featplot_host_control_id(control), e.id);
            EXPECT_EQ(featplot_host_control_kind(control), e.kind);
            char text[64];
            featplot_host_window_text(control, text, sizeof text);
            EXPECT_STREQ(text, e.text);
            control = featplot_host_next_control(control);
        }
        EXPECT_EQ(control, 0u);
        EXPECT_EQ(featplot_host_window_style(featplot_host_dialog_item(dlg, FEATPLOT_IDOK)) & 0xFu,
                  FEATPLOT_BS_DEFPUSHBUTTON);
        for (int32_t id : {IDC_CATEGORY_LIST, IDC_MESSAGE_LIST}) {
            const uint32_t style = featplot_host_window_style(featplot_host_dialog_item(dlg, id));
            EXPECT_EQ(style & (FEATPLOT_LBS_SORT | FEATPLOT_LBS_NOTIFY),
                      FEATPLOT_LBS_SORT | FEATPLOT_LBS_NOTIFY);
        }
        click(dlg, FEATPLOT_IDCANCEL);
    });
    char message[256] = "kept";
    EXPECT_EQ(GetAnnotationFromDB(message), 0);
    EXPECT_STREQ(message, "kept");
    EXPECT_EQ(featplot_host_test_take_script_errors(), 0);
}

// ---- on a Turkish desktop ----------------------------------------------------------------------

// A host on a Turkish desktop, for the whole process or for the calling thread alone, where
// 'i' and 'I' are no case pair of the C library: both lists come in the order they have in the
// "C" locale, upper-case "INLET GRATE" after "HEADWALL" among lower-case messages.
class AnnotationPickerOnATurkishDesktop
    : public AnnotationPicker,
      public ::testing::WithParamInterface<suite_test::TurkishHost> {};

TEST_P(AnnotationPickerOnATurkishDesktop, ListsComeInTheOrderOfEveryLocale) {
    suite_test::TurkishLocale host(GetParam().locale, GetParam().reach);
    if (!host.ready()) GTEST_SKIP() << host.why();
    reference(
        "INSERT INTO [Annotation English] ([Category], [Message]) VALUES"
        " ('Drainage', 'INLET GRATE'), ('Drainage', 'iron pipe'), ('Drainage', 'HEADWALL'),"
        " ('Drainage', 'culvert'), ('Drainage', 'Inlet'), ('IRRIGATION', 'SPRINKLER HEAD'),"
        " ('hedges', 'PRIVET')");
    units(1);
    script(IDD_ANNOTATION, [&](FeatplotWindow dlg) {
        EXPECT_EQ(list_texts(categories(dlg)),
                  (Texts{"Drainage", "hedges", "IRRIGATION", "OWNER'S NOTES", "OWNERS NOTES",
                         "PAVEMENT", "TREES"}));
        EXPECT_EQ(pick_category(dlg, "Drainage"),
                  (Texts{"culvert", "HEADWALL", "Inlet", "INLET GRATE", "iron pipe"}));
        EXPECT_EQ(featplot_host_test_select(messages(dlg), 3), FEATPLOT_USER_DONE);
        click(dlg, FEATPLOT_IDOK);
    });
    GuardedBuffer message(256);
    EXPECT_EQ(GetAnnotationFromDB(message.data()), 1);
    EXPECT_EQ(message.text(), "INLET GRATE");
    EXPECT_EQ(featplot_host_test_take_script_errors(), 0);
}

INSTANTIATE_TEST_SUITE_P(Hosts, AnnotationPickerOnATurkishDesktop,
                         ::testing::ValuesIn(suite_test::kTurkishHosts),
                         [](const auto& info) { return suite_test::test_name(info.param); });

}  // namespace
