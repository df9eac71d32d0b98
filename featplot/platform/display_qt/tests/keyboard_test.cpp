// The dialogs used by a person with the keyboard alone, and the display's windows as the window
// system treats them: Tab and real key events at the active window, the focus Qt gives, and
// the changes that reach the database.
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "dialogs/dialog_templates.h"
#include "display_test_support.h"
#include "featplot.h"
#include "mailbox.h"
#include "message_box.h"
#include "platform/display_qt/featplot_display_qt.h"
#include "platform/featplot_host_test.h"

using namespace featplot;
using namespace display_test;

namespace {

constexpr int kSlot = 80;         // bytes per name of SelectPlusFeatures
constexpr int kMostTabs = 60;     // more than any dialog has controls
constexpr int kGiveUpMs = 30000;  // generous, for a loaded machine

// The dialog's window is the active one, as a person's keys need it.
bool active(QWidget* top) {
    return top != nullptr && QTest::qWaitForWindowActive(top);
}

// A person's key at the active window, where Qt hands it to the control with the focus (or
// moves the focus for Tab); then the layer's modal loop takes what the key posted.
void press(FeatplotWindow dlg, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* top = widget(dlg);
    ASSERT_TRUE(active(top)) << "dialog " << featplot_host_dialog_template_id(dlg)
                             << " is not the active window";
    QTest::keyClick(top->windowHandle(), key, modifiers);
    featplot_host_test_pump_messages();
}

void type(FeatplotWindow dlg, const std::string& text) {
    QWidget* top = widget(dlg);
    ASSERT_TRUE(active(top));
    for (char c : text) QTest::keyClick(top->windowHandle(), c);
}

QWidget* focus() {
    return QApplication::focusWidget();
}

// Tab, as often as it takes, until the control has the focus.
void tab_to(FeatplotWindow dlg, QWidget* control) {
    ASSERT_NE(control, nullptr);
    for (int i = 0; i < kMostTabs && focus() != control && !::testing::Test::HasFailure(); ++i) {
        press(dlg, Qt::Key_Tab);
    }
    ASSERT_EQ(focus(), control) << "Tab never reached the control";
}

void tab_to(FeatplotWindow dlg, int32_t id) {
    tab_to(dlg, control_widget(dlg, id));
}

FeatplotControlState layer_state(FeatplotWindow dlg, int32_t id) {
    FeatplotControlState state{};
    featplot_host_test_control_state(featplot_host_dialog_item(dlg, id), &state);
    return state;
}

QStringList texts(QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

QStringList selected(QListWidget* list) {
    QStringList out;
    for (QListWidgetItem* item : list->selectedItems()) out << item->text();
    return out;
}

// Runs steps on the message box once one is up and active (checked from a timer inside its
// wait for the person).
void when_box_shown(std::function<void(QMessageBox*)> steps) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, steps] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        steps(box);
    });
    timer->start(5);
}

// ---- Enter at a push button -----------------------------------------------------------------

// A keyboard user corrects a shot's height and its Good Point: Tab to "Update Shot" and Enter
// saves, as the focused push button is the default one; Enter at a check box is "Quit".
TEST_F(DisplayTest, EnterAtTheFocusedUpdateShotSavesTheHeightTyped) {
    SetTamselDataSource(CString(sandbox_->project_connect()));
    const std::string shot =
        "SELECT [Z Coordinate (elevation)], [Reflector Height], [Good Point] FROM [Survey data "
        "shots] WHERE [Feature Tag Number] = 1001 AND [Shot Number] = 1";
    ASSERT_EQ(sql(shot), "845.32|5.0|1\n");
    when_shown(IDD_SHOT_DATA, [&](FeatplotWindow dlg) {
        tab_to(dlg, IDC_REFLECTOR_HEIGHT);
        press(dlg, Qt::Key_A, Qt::ControlModifier);
        type(dlg, "5.300");
        tab_to(dlg, IDC_UPDATE_SHOT);
        press(dlg, Qt::Key_Return);
        ASSERT_TRUE(featplot_host_is_window(dlg));
        // 845.32 + 5.0 - 5.3
        EXPECT_EQ(control<QLabel>(dlg, IDC_ELEVATION)->text(), "845.0200");
        EXPECT_EQ(sql(shot), "845.02|5.3|1\n");
        tab_to(dlg, IDC_GOOD_POINT);
        press(dlg, Qt::Key_Space);
        EXPECT_EQ(layer_state(dlg, IDC_GOOD_POINT).check, 0);
        tab_to(dlg, IDC_UPDATE_SHOT);
        press(dlg, Qt::Key_Enter);  // the key pad's Enter
        EXPECT_EQ(sql(shot), "845.02|5.3|0\n");
        tab_to(dlg, IDC_GOOD_POINT);
        press(dlg, Qt::Key_Return);  // Quit
        intptr_t result = 0;
        EXPECT_TRUE(featplot_host_dialog_ended(dlg, &result));
        EXPECT_EQ(result, FEATPLOT_IDOK);
    });
    EXPECT_EQ(ShotDataEditor(1001, 101, 0), 1);
    EXPECT_EQ(sql(shot), "845.02|5.3|0\n");
}

// ---- the focus comes back --------------------------------------------------------------------

// An offset stored through the key pad by keys alone; each time a dialog above closes, the
// dialog below is active again with the focus where it was ("..." in the offset dialog, "Edit
// Offset" in the editor), not on its first control.
TEST_F(DisplayTest, TheFocusComesBackToTheControlThatHadItWhenTheDialogAboveCloses) {
    SetTamselDataSource(CString(sandbox_->project_connect()));
    when_shown(IDD_SHOT_DATA, [&](FeatplotWindow editor) {
        featplot_host_test_spin(featplot_host_dialog_item(editor, IDC_SHOT_SPIN), 1);  // shot 2
        ASSERT_TRUE(control_widget(editor, IDC_EDIT_OFFSET)->isVisible());
        when_shown(IDD_ECCENTRIC, [&](FeatplotWindow offset) {
            when_shown(IDD_KEYPAD, [&](FeatplotWindow pad) {
                for (int32_t key : {IDC_KEY_1 + 6, IDC_KEY_POINT, IDC_KEY_1 + 4}) {
                    tab_to(pad, key);
                    press(pad, Qt::Key_Return);
                }
                EXPECT_EQ(control<QLineEdit>(pad, IDC_KEYPAD_VALUE)->text(), "7.5");
                tab_to(pad, FEATPLOT_IDOK);
                press(pad, Qt::Key_Return);
            });
            tab_to(offset, IDC_KEYPAD_BUTTON);
            press(offset, Qt::Key_Space);
            EXPECT_EQ(control<QLineEdit>(offset, IDC_DISTANCE)->text(), "7.5");
            EXPECT_TRUE(active(widget(offset)));
            EXPECT_EQ(focus(), control_widget(offset, IDC_KEYPAD_BUTTON));
            tab_to(offset, IDC_DIR_AWAY);
            press(offset, Qt::Key_Space);
            press(offset, Qt::Key_Return);  // OK, from a radio button
        });
        tab_to(editor, IDC_EDIT_OFFSET);
        press(editor, Qt::Key_Space);
        EXPECT_TRUE(active(widget(editor)));
        EXPECT_EQ(focus(), control_widget(editor, IDC_EDIT_OFFSET));
        press(editor, Qt::Key_Escape);
    });
    ShotDataEditor(1001, 101, 0);
    EXPECT_EQ(sql("SELECT [Direction], [Distance] FROM [Eccentric Data] WHERE [Feature Tag "
                  "Number] = 1001"),
              "2|7.5\n");
}

// A message box over the editor (a height that is no number, Enter for Quit): once the person
// answers it, the focus is back in the height field.
TEST_F(DisplayTest, TheFocusComesBackToTheControlThatHadItWhenAMessageBoxCloses) {
    SetTamselDataSource(CString(sandbox_->project_connect()));
    featplot::message_boxes::stop_recording();
    bool answered = false;
    when_shown(IDD_SHOT_DATA, [&](FeatplotWindow dlg) {
        tab_to(dlg, IDC_REFLECTOR_HEIGHT);
        type(dlg, "x");
        when_box_shown([&answered](QMessageBox* box) {
            EXPECT_EQ(box->text(), "Please enter a number.");
            ASSERT_TRUE(active(box));
            QTest::keyClick(box->windowHandle(), Qt::Key_Return);
            answered = true;
        });
        press(dlg, Qt::Key_Return);  // Quit, which keeps the dialog for the box
        EXPECT_TRUE(answered);
        ASSERT_TRUE(featplot_host_is_window(dlg));
        EXPECT_TRUE(active(widget(dlg)));
        EXPECT_EQ(focus(), control_widget(dlg, IDC_REFLECTOR_HEIGHT));
        press(dlg, Qt::Key_Escape);
    });
    ShotDataEditor(1001, 101, 0);
}

// ---- a dialog's first edit, a radio group's arrow keys -----------------------------------------

// The offset dialog starts with the focus in its distance field and the distance shown selected,
// as the platform gives a dialog's first edit the focus: a distance typed at once replaces it,
// and Enter stores it.
TEST_F(DisplayTest, ADialogsFirstEditStartsWithItsTextSelectedSoThatTypingReplacesIt) {
    SetTamselDataSource(CString(sandbox_->project_connect()));
    when_shown(IDD_SHOT_DATA, [&](FeatplotWindow editor) {
        featplot_host_test_spin(featplot_host_dialog_item(editor, IDC_SHOT_SPIN), 1);  // shot 2
        when_shown(IDD_ECCENTRIC, [&](FeatplotWindow offset) {
            auto* distance = control<QLineEdit>(offset, IDC_DISTANCE);
            ASSERT_TRUE(active(widget(offset)));
            ASSERT_TRUE(QTest::qWaitFor([&] { return focus() == distance; }, kGiveUpMs))
                << "the distance field has not the focus";
            EXPECT_EQ(distance->selectedText().toStdString(), "1.25");
            type(offset, "3.5");
            ASSERT_EQ(distance->text().toStdString(), "3.5");
            press(offset, Qt::Key_Return);  // OK
        });
        tab_to(editor, IDC_EDIT_OFFSET);
        press(editor, Qt::Key_Return);
        press(editor, Qt::Key_Escape);
    });
    ShotDataEditor(1001, 101, 0);
    EXPECT_EQ(sql("SELECT [Direction], [Distance] FROM [Eccentric Data] WHERE [Feature Tag "
                  "Number] = 1001"),
              "1|3.5\n");
}

// The radio button of a group that is checked, in the layer and as shown (0 for none, -1 when
// the two differ or more than one is checked).
int32_t checked_in(FeatplotWindow dlg, std::initializer_list<int32_t> group) {
    int32_t checked = 0;
    for (int32_t id : group) {
        const bool inLayer = layer_state(dlg, id).check != 0;
        const bool shown = control<QRadioButton>(dlg, id)->isChecked();
        if (inLayer != shown || (inLayer && checked != 0)) return -1;
        if (inLayer) checked = id;
    }
    return checked;
}

// In a group of radio buttons the arrow keys move the choice, as on the platform: Down and Right
// to the next button of the group, Up and Left to the one before, round from the last to the
// first; the button reached has the focus and is checked as a click checks it (in the editor,
// so a changed field). Enter then stores the choice.
TEST_F(DisplayTest, TheArrowKeysMoveTheChoiceInAGroupOfRadioButtons) {
    SetTamselDataSource(CString(sandbox_->project_connect()));
    const std::string shot =
        "SELECT [Point Type] FROM [Survey data shots] WHERE [Feature Tag Number] = 1001 AND "
        "[Shot Number] = 2";
    ASSERT_EQ(sql(shot), "1\n");
    const std::initializer_list<int32_t> directions = {IDC_DIR_LEFT, IDC_DIR_RIGHT, IDC_DIR_AWAY,
                                                       IDC_DIR_CLOSER};
    const std::initializer_list<int32_t> pointTypes = {IDC_POINT_SINGLE, IDC_POINT_DOUBLE};
    const struct {
        Qt::Key key;
        int32_t reached;
    } directionSteps[] = {{Qt::Key_Down, IDC_DIR_AWAY},
                          {Qt::Key_Right, IDC_DIR_CLOSER},
                          {Qt::Key_Down, IDC_DIR_LEFT},
                          {Qt::Key_Up, IDC_DIR_CLOSER},
                          {Qt::Key_Left, IDC_DIR_AWAY}},
      pointTypeSteps[] = {{Qt::Key_Up, IDC_POINT_SINGLE},
                          {Qt::Key_Up, IDC_POINT_DOUBLE},
                          {Qt::Key_Right, IDC_POINT_SINGLE}};
    when_shown(IDD_SHOT_DATA, [&](FeatplotWindow editor) {
        featplot_host_test_spin(featplot_host_dialog_item(editor, IDC_SHOT_SPIN), 1);  // shot 2
        tab_to(editor, IDC_POINT_DOUBLE);
        for (const auto& step : pointTypeSteps) {
            press(editor, step.key);
            EXPECT_EQ(focus(), control_widget(editor, step.reached));
            EXPECT_EQ(checked_in(editor, pointTypes), step.reached);
        }
        when_shown(IDD_ECCENTRIC, [&](FeatplotWindow offset) {
            tab_to(offset, IDC_DIR_RIGHT);
            ASSERT_EQ(checked_in(offset, directions), IDC_DIR_RIGHT);
            for (const auto& step : directionSteps) {
                press(offset, step.key);
                EXPECT_EQ(focus(), control_widget(offset, step.reached));
                EXPECT_EQ(checked_in(offset, directions), step.reached);
            }
            press(offset, Qt::Key_Return);  // OK
        });
        tab_to(editor, IDC_EDIT_OFFSET);
        press(editor, Qt::Key_Return);
        tab_to(editor, IDC_UPDATE_SHOT);
        press(editor, Qt::Key_Return);
        press(editor, Qt::Key_Escape);
    });
    EXPECT_EQ(ShotDataEditor(1001, 101, 0), 1);
    EXPECT_EQ(sql(shot), "0\n");
    EXPECT_EQ(sql("SELECT [Direction] FROM [Eccentric Data] WHERE [Feature Tag Number] = 1001"),
              "2\n");
}

// ---- lists select what a person selects ------------------------------------------------------

// Tab into the category list selects nothing and shows no messages; each arrow key selects a
// category and the message list shows that category's messages; Tab into the message list
// selects none, so OK answers an empty message, until a message is selected by a key.
TEST_F(DisplayTest, TabIntoAListSelectsNothingAndTheMessagesAreTheHighlightedCategorys) {
    featplot::mailbox::set_draw_parameters(1, 0, 1);
    // The category's messages in the reference table, as a sorted list shows them.
    auto messages_of = [&](const QString& category) {
        std::string literal = "'";
        for (char c : category.toStdString())
            literal += c == '\'' ? std::string("''") : std::string(1, c);
        const std::string rows = sandbox_->reference_query(
            "SELECT [Message] FROM [Annotation English] WHERE [Category] = " + literal +
            "' ORDER BY [Message] COLLATE NOCASE");
        return QString::fromStdString(rows).split('\n', Qt::SkipEmptyParts);
    };
    const struct {
        bool pickMessage;
        const char* answer;
    } runs[] = {{false, ""}, {true, "NO ACCESS"}};
    for (const auto& run : runs) {
        SCOPED_TRACE(run.answer);
        when_shown(IDD_ANNOTATION, [&](FeatplotWindow dlg) {
            auto* categories = control<QListWidget>(dlg, IDC_CATEGORY_LIST);
            auto* messages = control<QListWidget>(dlg, IDC_MESSAGE_LIST);
            tab_to(dlg, categories);
            EXPECT_EQ(layer_state(dlg, IDC_CATEGORY_LIST).selection, -1);
            EXPECT_TRUE(selected(categories).isEmpty());
            EXPECT_EQ(messages->count(), 0);
            for (const QString category : {"OWNER'S NOTES", "OWNERS NOTES"}) {
                press(dlg, Qt::Key_Down);
                EXPECT_EQ(selected(categories), QStringList{category});
                const int32_t index = layer_state(dlg, IDC_CATEGORY_LIST).selection;
                ASSERT_GE(index, 0);
                EXPECT_EQ(categories->item(index)->text(), category);
                EXPECT_EQ(texts(messages), messages_of(category));
            }
            tab_to(dlg, messages);
            EXPECT_EQ(layer_state(dlg, IDC_MESSAGE_LIST).selection, -1);
            EXPECT_TRUE(selected(messages).isEmpty());
            if (run.pickMessage) press(dlg, Qt::Key_Down);
            press(dlg, Qt::Key_Return);  // OK
        });
        char message[256] = "untouched";
        EXPECT_EQ(GetAnnotationFromDB(message), 1);
        EXPECT_STREQ(message, run.answer);
    }
}

// The plus selector by keys: Tab into the tree selects nothing, Down takes the first category
// (which adds nothing), Right opens it, and each Down further picks a feature.
TEST_F(DisplayTest, APlusFeaturePickedWithTheArrowKeys) {
    when_shown(IDD_SELECT_PLUS, [&](FeatplotWindow dlg) {
        auto* tree = control<QTreeWidget>(dlg, IDC_FEATURE_TREE);
        auto* list = control<QListWidget>(dlg, IDC_SELECTED_LIST);
        tab_to(dlg, tree);
        EXPECT_EQ(layer_state(dlg, IDC_FEATURE_TREE).selection, -1);
        EXPECT_TRUE(tree->selectedItems().isEmpty());
        press(dlg, Qt::Key_Down);
        ASSERT_EQ(tree->selectedItems().size(), 1);
        EXPECT_EQ(tree->selectedItems().front()->text(0), "ROADWAY");
        EXPECT_EQ(list->count(), 0);
        press(dlg, Qt::Key_Right);
        press(dlg, Qt::Key_Down);
        press(dlg, Qt::Key_Down);
        EXPECT_EQ(texts(list), (QStringList{"EDGE OF PAVEMENT", "CURB AND GUTTER"}));
        EXPECT_TRUE(control_widget(dlg, IDC_REMOVE)->isEnabled());
        press(dlg, Qt::Key_Return);  // OK
    });
    std::vector<int32_t> codes(kMaxPlusFeatures, 0);
    int32_t count = 0;
    std::vector<char> names(kMaxPlusFeatures * kSlot, '\0');
    SelectPlusFeatures(codes.data(), &count, 1, names.data());
    ASSERT_EQ(count, 2);
    EXPECT_EQ(codes[0], 101);
    EXPECT_EQ(codes[1], 205);
    EXPECT_STREQ(names.data() + kSlot, "CURB AND GUTTER");
}

// ---- windows the window system destroys, windows the layer destroys ---------------------------

// What the X window system reports when it destroyed a window, as Qt's xcb platform hands it to
// the application's native event filters (here on the offscreen platform).
void destroyed_by_the_window_system(QWidget* top) {
    struct {
        uint8_t responseType;
        uint8_t pad;
        uint16_t sequence;
        uint32_t event;
        uint32_t window;
        uint8_t overrideRedirect;
        uint8_t rest[19];
    } notice{};
    notice.responseType = 17;  // DestroyNotify
    notice.event = notice.window = static_cast<uint32_t>(top->winId());
    qintptr result = 0;
    QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t", &notice,
                                                            &result);
}

// The offset dialog's window destroyed from outside while the person edits it: its run ends as
// cancelled (the row stays), the editor takes input again, and Escape ends it.
TEST_F(DisplayTest, AModalDialogsWindowDestroyedFromOutsideEndsItsRunAsCancelled) {
    SetTamselDataSource(CString(sandbox_->project_connect()));
    const std::string row = "SELECT * FROM [Eccentric Data] ORDER BY [Feature Tag Number]";
    const std::string before = sql(row);
    testing::internal::CaptureStderr();
    when_shown(IDD_SHOT_DATA, [&](FeatplotWindow editor) {
        featplot_host_test_spin(featplot_host_dialog_item(editor, IDC_SHOT_SPIN), 1);
        when_shown(IDD_ECCENTRIC, [&](FeatplotWindow offset) {
            EXPECT_FALSE(widget(editor)->isEnabled());
            tab_to(offset, IDC_DIR_LEFT);
            press(offset, Qt::Key_Space);
            destroyed_by_the_window_system(widget(offset));
            // Back in the run's wait for the person, which ends it; a run that goes on fails
            // the test and is ended.
            QTimer::singleShot(kGiveUpMs, [offset] {
                if (featplot_host_is_window(offset) &&
                    !featplot_host_dialog_ended(offset, nullptr)) {
                    ADD_FAILURE() << "the offset dialog's run goes on";
                    featplot_host_end_dialog(offset, FEATPLOT_IDCANCEL);
                }
            });
        });
        tab_to(editor, IDC_EDIT_OFFSET);
        press(editor, Qt::Key_Space);
        EXPECT_TRUE(widget(editor)->isEnabled());
        EXPECT_TRUE(featplot_host_is_window_enabled(editor));
        EXPECT_TRUE(active(widget(editor)));
        EXPECT_EQ(focus(), control_widget(editor, IDC_EDIT_OFFSET));
        press(editor, Qt::Key_Escape);
    });
    ShotDataEditor(1001, 101, 0);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(sql(row), before);
    EXPECT_NE(said.find("featplot display: the window system destroyed the window of modal dialog "
                        "132; it ends as cancelled\n"),
              std::string::npos)
        << said;
}

// A message box whose window is destroyed from outside is answered as closed without a button:
// Cancel where it has one, else its only button.
TEST_F(DisplayTest, AMessageBoxWhoseWindowIsDestroyedFromOutsideIsAnsweredAsClosed) {
    featplot::message_boxes::stop_recording();
    const struct {
        uint32_t style;
        int answer;
    } cases[] = {{FEATPLOT_MB_YESNOCANCEL, FEATPLOT_IDCANCEL}, {FEATPLOT_MB_OK, FEATPLOT_IDOK}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        testing::internal::CaptureStderr();
        when_box_shown([](QMessageBox* box) {
            destroyed_by_the_window_system(box);
            // A box that stays up fails the test and is closed.
            QTimer::singleShot(kGiveUpMs, [shown = QPointer<QMessageBox>(box)] {
                if (shown != nullptr && shown->isVisible()) {
                    ADD_FAILURE() << "the box is still up";
                    shown->reject();
                }
            });
        });
        EXPECT_EQ(featplot_host_message_box(0, "Save the changes?", "Save Shot", c.style),
                  c.answer);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("featplot display: the window system destroyed the window of a "
                            "message box; it is answered as closed\n"),
                  std::string::npos)
            << said;
    }
}

// The progress window's window destroyed from outside: it is shown again, in a new window, so
// that its disabled owner is not left with nothing above it. When the queue ends, the layer
// destroys it and it leaves the screen at once, with no event of the host's processed.
TEST_F(DisplayTest, TheProgressWindowComesBackWhenDestroyedFromOutsideAndLeavesWithTheQueue) {
    SetTamselDataSource(CString(sandbox_->project_connect()));
    FeatplotWindowSpec spec{"TamselMain", "Survey", 0, FEATPLOT_WS_VISIBLE, nullptr, nullptr};
    const FeatplotWindow main = featplot_host_create_window(&spec);
    featplot_host_set_main_window(main);
    for (int32_t tag : {1001, 1004}) RedrawEditedFeature(tag);
    ASSERT_EQ(CheckQueueTable(), 1);
    const FeatplotWindow dlg =
        featplot_host_test_find_window("#32770", "Processing Drawing Queue", FEATPLOT_ANY_WINDOW);
    ASSERT_NE(dlg, 0u);
    int32_t tag = 0;
    ASSERT_EQ(GetQueueFeature(&tag), 1);
    QPointer<QWidget> first = widget(dlg);
    destroyed_by_the_window_system(first);
    QCoreApplication::processEvents();
    QPointer<QWidget> second = widget(dlg);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(control<QLabel>(dlg, IDC_QUEUE_PERCENT)->text(), "50%");
    EXPECT_FALSE(widget(main)->isEnabled());
    ASSERT_EQ(GetQueueFeature(&tag), 1);
    EXPECT_EQ(control<QLabel>(dlg, IDC_QUEUE_PERCENT)->text(), "100%");
    QPointer<QWidget> shown = widget(dlg);
    ASSERT_EQ(GetQueueFeature(&tag), 0);
    // Read without bringing anything up to date and without the host's events.
    ASSERT_FALSE(shown.isNull());
    EXPECT_FALSE(shown->isVisible());
    QCoreApplication::processEvents();
    EXPECT_TRUE(shown.isNull());
    EXPECT_TRUE(widget(main)->isEnabled());
    featplot_host_destroy_window(main);
}

// Any window the layer destroys leaves the screen then and there.
TEST_F(DisplayTest, AWindowTheLayerDestroysLeavesTheScreenAtOnce) {
    const FeatplotInstance saved = featplot_host_resource_handle();
    featplot_host_set_resource_handle(g_hInstance);
    const FeatplotWindow dlg = featplot_host_create_dialog(IDD_QUEUE_PROGRESS, 0, nullptr, nullptr);
    featplot_host_set_resource_handle(saved);
    ASSERT_NE(dlg, 0u);
    QPointer<QWidget> shown = widget(dlg);
    ASSERT_TRUE(shown->isVisible());
    featplot_host_destroy_window(dlg);
    ASSERT_FALSE(shown.isNull());
    EXPECT_FALSE(shown->isVisible());
    FeatplotWindowSpec spec{"TamselMain", "Survey", 0, FEATPLOT_WS_VISIBLE, nullptr, nullptr};
    const FeatplotWindow main = featplot_host_create_window(&spec);
    QPointer<QWidget> plain = widget(main);
    ASSERT_TRUE(plain->isVisible());
    featplot_host_destroy_window(main);
    EXPECT_FALSE(plain->isVisible());
}

}  // namespace
