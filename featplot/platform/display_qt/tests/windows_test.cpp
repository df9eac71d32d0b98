// The dialogs' windows as a person at the platform expects them: the focus drawn on every
// control that has it and the default button told apart, read-only fields drawn as read-only,
// each dialog transient for its owner and opened centred over it, and a host that waits for
// its console with its windows live.
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <atomic>
#include <chrono>
#include <map>
#include <thread>
#include <vector>

#include "dialogs/dialog_templates.h"
#include "display_test_support.h"
#include "featplot.h"
#include "message_box.h"
#include "platform/display_qt/featplot_display_qt.h"
#include "platform/featplot_host_test.h"
#include "process_state.h"

using namespace featplot;
using namespace display_test;

namespace {

// How long a step that waits for the display may take before the test gives up: generous, for
// a loaded machine.
constexpr auto kDeadline = std::chrono::seconds(60);

FeatplotWindow create_shown(int32_t id, FeatplotWindow owner = 0) {
    const FeatplotInstance saved = featplot_host_resource_handle();
    featplot_host_set_resource_handle(g_hInstance);
    const FeatplotWindow dlg = featplot_host_create_dialog(id, owner, nullptr, nullptr);
    featplot_host_set_resource_handle(saved);
    featplot_host_show_window(dlg, 1);
    return dlg;
}

// The control whose widget is the widget or holds it (an up-down control's arrows), for the
// failure messages: its id and caption.
std::string name_of(FeatplotWindow dlg, QWidget* w) {
    for (FeatplotWindow c = featplot_host_next_control(dlg); c != 0;
         c = featplot_host_next_control(c)) {
        QWidget* shown = featplot_display_qt::widget_of(c);
        if (shown != nullptr && (shown == w || shown->isAncestorOf(w))) {
            return "control " + std::to_string(featplot_host_control_id(c)) + " \"" + text_of(c) +
                   "\"" +
                   (shown == w ? "" : " (" + std::string(w->metaObject()->className()) + ")");
        }
    }
    return w->metaObject()->className();
}

// The widgets of the dialog that take the focus from the keyboard.
std::vector<QWidget*> focus_takers(QWidget* top) {
    std::vector<QWidget*> out;
    for (QWidget* w : top->findChildren<QWidget*>()) {
        if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isVisibleTo(top) &&
            w->isEnabled()) {
            out.push_back(w);
        }
    }
    return out;
}

// Every control of every dialog looks otherwise with the focus than without it: the focus is
// taken around the dialog with the Tab key, from the control that has it when the dialog is
// first active (the default button, in most dialogs), and each control is drawn at each step.
// A control the Tab key does not reach is given the focus as a click would give it.
TEST_F(DisplayTest, TheFocusIsDrawnOnEveryControlOfEveryDialog) {
    for (int32_t id : {IDD_SHOT_DATA, IDD_SELECT_PLUS, IDD_ECCENTRIC, IDD_KEYPAD, IDD_ANNOTATION}) {
        SCOPED_TRACE(id);
        const FeatplotWindow dlg = create_shown(id);
        QWidget* top = widget(dlg);
        ASSERT_NE(top, nullptr);
        top->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(top));
        const std::vector<QWidget*> takers = focus_takers(top);
        ASSERT_FALSE(takers.empty());
        std::map<QWidget*, QImage> focused, unfocused;
        auto look = [&] {
            QWidget* has = QApplication::focusWidget();
            for (QWidget* w : takers) (w == has ? focused : unfocused)[w] = w->grab().toImage();
        };
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_TRUE(top->isAncestorOf(QApplication::focusWidget()));
        look();
        for (size_t step = 0; step < 2 * takers.size() + 2 && focused.size() < takers.size();
             ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            look();
        }
        for (QWidget* w : takers) {
            if (focused.count(w) != 0) continue;
            w->setFocus(Qt::MouseFocusReason);
            look();
        }
        for (QWidget* w : takers) {
            SCOPED_TRACE(name_of(dlg, w));
            ASSERT_EQ(focused.count(w), 1u);
            ASSERT_EQ(unfocused.count(w), 1u);
            EXPECT_NE(focused[w], unfocused[w]) << "the focus does not show";
        }
        featplot_host_destroy_window(dlg);
    }
}

// The default button is drawn apart from the other push buttons, with or without the focus,
// and the focus shows on it: four looks of one button, as the dialogs' style draws them.
TEST_F(DisplayTest, TheDefaultButtonIsToldApartWithAndWithoutTheFocus) {
    const FeatplotWindow dlg = create_shown(IDD_ECCENTRIC);
    auto* ok = control<QPushButton>(dlg, FEATPLOT_IDOK);
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->isDefault());
    EXPECT_FALSE(control<QPushButton>(dlg, FEATPLOT_IDCANCEL)->isDefault());
    auto draw = [ok](bool isDefault, bool hasFocus) {
        QStyleOptionButton option;
        option.initFrom(ok);
        option.text = ok->text();
        option.state = QStyle::State_Enabled | QStyle::State_Active | QStyle::State_Raised;
        if (hasFocus) option.state |= QStyle::State_HasFocus;
        option.features = isDefault ? QStyleOptionButton::DefaultButton : QStyleOptionButton::None;
        QImage image(ok->size(), QImage::Format_ARGB32);
        image.fill(ok->palette().color(QPalette::Window));
        QPainter painter(&image);
        ok->style()->drawControl(QStyle::CE_PushButton, &option, &painter, ok);
        return image;
    };
    const QImage plain = draw(false, false);
    const QImage focus = draw(false, true);
    const QImage byDefault = draw(true, false);
    const QImage both = draw(true, true);
    EXPECT_NE(byDefault, plain) << "the default button looks like any other";
    EXPECT_NE(byDefault, focus) << "the default button looks like a button with the focus";
    EXPECT_NE(both, byDefault) << "the focus does not show on the default button";
    EXPECT_NE(both, focus) << "a default button with the focus looks like any with it";
    EXPECT_NE(focus, plain) << "the focus does not show on a push button";
    featplot_host_destroy_window(dlg);
}

// A push button that has the focus is the default button for as long as it has it, drawn so,
// and the template's default button is not; with the focus on a control that is not a push
// button, the template's default button is the default again.
TEST_F(DisplayTest, APushButtonWithTheFocusIsTheDefaultButtonWhileItHasIt) {
    const FeatplotWindow dlg = create_shown(IDD_ECCENTRIC);
    QWidget* top = widget(dlg);
    ASSERT_NE(top, nullptr);
    top->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(top));
    auto* ok = control<QPushButton>(dlg, FEATPLOT_IDOK);
    auto* cancel = control<QPushButton>(dlg, FEATPLOT_IDCANCEL);
    auto* distance = control<QLineEdit>(dlg, IDC_DISTANCE);
    ASSERT_NE(ok, nullptr);
    ASSERT_NE(cancel, nullptr);
    ASSERT_NE(distance, nullptr);
    const struct {
        QWidget* focus;
        bool okDefault;
        bool cancelDefault;
    } steps[] = {{cancel, false, true},
                 {distance, true, false},
                 {ok, true, false},
                 {cancel, false, true},
                 {distance, true, false}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.focus->metaObject()->className());
        step.focus->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), step.focus);
        EXPECT_EQ(ok->isDefault(), step.okDefault);
        EXPECT_EQ(cancel->isDefault(), step.cancelDefault);
    }
    featplot_host_destroy_window(dlg);
}

// ---- read-only fields -------------------------------------------------------------------------

// The colour in the middle of an empty field: its background.
QColor middle(QWidget* w) {
    const QImage image = w->grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// The key pad's value (a read-only edit) has the background of the editor's sunken read-only
// fields, not the one of an edit that takes typing; a program that makes it editable has it
// drawn as such.
TEST_F(DisplayTest, TheKeyPadsReadOnlyValueIsDrawnLikeTheOtherReadOnlyFields) {
    const FeatplotWindow pad = create_shown(IDD_KEYPAD);
    const FeatplotWindow editor = create_shown(IDD_SHOT_DATA);
    const FeatplotWindow offset = create_shown(IDD_ECCENTRIC);
    auto* value = control<QLineEdit>(pad, IDC_KEYPAD_VALUE);
    ASSERT_NE(value, nullptr);
    ASSERT_TRUE(value->isReadOnly());
    ASSERT_TRUE(value->text().isEmpty());
    const QColor readOnly = middle(control<QLabel>(editor, IDC_NORTH));
    const QColor editable = middle(control<QLineEdit>(offset, IDC_DISTANCE));
    ASSERT_NE(readOnly, editable);
    EXPECT_EQ(middle(value), readOnly);
    featplot_host_send_message(featplot_host_dialog_item(pad, IDC_KEYPAD_VALUE),
                               FEATPLOT_EM_SETREADONLY, 0, 0);
    EXPECT_FALSE(value->isReadOnly());
    EXPECT_EQ(middle(value), editable);
    for (FeatplotWindow dlg : {pad, editor, offset}) featplot_host_destroy_window(dlg);
}

// ---- windows over their owners ---------------------------------------------------------------

// The dialog's window is transient for its owner's and stands centred over it.
void expect_over(FeatplotWindow dlg, QWidget* owner) {
    QWidget* top = widget(dlg);
    ASSERT_NE(top, nullptr);
    ASSERT_NE(top->windowHandle(), nullptr);
    ASSERT_NE(owner->windowHandle(), nullptr);
    EXPECT_EQ(top->windowHandle()->transientParent(), owner->windowHandle());
    const QPoint off = top->frameGeometry().center() - owner->frameGeometry().center();
    EXPECT_LE(std::abs(off.x()), 1) << off.x();
    EXPECT_LE(std::abs(off.y()), 1) << off.y();
}

// The editor over the host's main window, the offset dialog over the editor, the key pad over
// the offset dialog, and a message box over the editor: each a window of its own, transient for
// the window it belongs to, opened centred over it (the box drawn as the dialogs are).
TEST_F(DisplayTest, EachDialogIsTransientForItsOwnerAndOpensCentredOverIt) {
    SetTamselDataSource(CString(sandbox_->project_connect()));
    FeatplotWindowSpec spec{"TamselMain", "Survey", 0, FEATPLOT_WS_VISIBLE, nullptr, nullptr};
    const FeatplotWindow main = featplot_host_create_window(&spec);
    featplot_host_set_main_window(main);
    QWidget* survey = widget(main);
    const QRect room = survey->screen()->availableGeometry();
    // Where the editor fits around the main window's middle.
    survey->setGeometry(room.center().x() - 160, room.center().y() - 100, 320, 200);
    when_shown(IDD_SHOT_DATA, [&](FeatplotWindow editor) {
        expect_over(editor, survey);
        featplot::message_boxes::stop_recording();
        QTimer::singleShot(0, [editor] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            ASSERT_NE(box->windowHandle(), nullptr);
            EXPECT_EQ(box->windowHandle()->transientParent(), widget(editor)->windowHandle());
            const QPoint off =
                box->frameGeometry().center() - widget(editor)->frameGeometry().center();
            EXPECT_LE(std::abs(off.x()), 1) << off.x();
            EXPECT_LE(std::abs(off.y()), 1) << off.y();
            // Its buttons are drawn as the dialogs' are.
            EXPECT_EQ(box->button(QMessageBox::Ok)->style(),
                      control_widget(editor, FEATPLOT_IDOK)->style());
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        });
        featplot_host_message_box(editor, "No offset found for this shot.", nullptr,
                                  FEATPLOT_MB_OK);
        for (QToolButton* b : control_widget(editor, IDC_SHOT_SPIN)->findChildren<QToolButton*>()) {
            if (b->arrowType() == Qt::RightArrow) QTest::mouseClick(b, Qt::LeftButton);
        }
        when_shown(IDD_ECCENTRIC, [&](FeatplotWindow offset) {
            expect_over(offset, widget(editor));
            when_shown(IDD_KEYPAD, [&](FeatplotWindow pad) {
                expect_over(pad, widget(offset));
                click(pad, FEATPLOT_IDCANCEL);
            });
            click(offset, IDC_KEYPAD_BUTTON);
            click(offset, FEATPLOT_IDCANCEL);
        });
        click(editor, IDC_EDIT_OFFSET);
        click(editor, FEATPLOT_IDOK);
    });
    ShotDataEditor(1001, 101, 0);
    featplot_host_destroy_window(main);
}

// A dialog whose owner stands at the screen's corner stays on the screen, its caption first;
// one with no owner on the screen opens in the screen's middle.
TEST_F(DisplayTest, ADialogIsKeptOnTheScreenAndOneWithoutOwnerOpensInItsMiddle) {
    FeatplotWindowSpec spec{"TamselMain", "Survey", 0, FEATPLOT_WS_VISIBLE, nullptr, nullptr};
    const FeatplotWindow main = featplot_host_create_window(&spec);
    QWidget* survey = widget(main);
    const QRect room = survey->screen()->availableGeometry();
    survey->setGeometry(room.left(), room.top(), 120, 80);
    const FeatplotWindow editor = create_shown(IDD_SHOT_DATA, main);
    const QRect placed = widget(editor)->frameGeometry();
    EXPECT_EQ(widget(editor)->windowHandle()->transientParent(), survey->windowHandle());
    EXPECT_TRUE(room.contains(placed)) << placed.x() << "," << placed.y();
    EXPECT_EQ(placed.topLeft(), room.topLeft());
    featplot_host_destroy_window(editor);

    const FeatplotWindow alone = create_shown(IDD_KEYPAD);
    const QPoint off = widget(alone)->frameGeometry().center() - room.center();
    EXPECT_LE(std::abs(off.x()), 1) << off.x();
    EXPECT_LE(std::abs(off.y()), 1) << off.y();
    EXPECT_EQ(widget(alone)->windowHandle()->transientParent(), nullptr);
    featplot_host_destroy_window(alone);
    featplot_host_destroy_window(main);
}

// ---- a host that waits for its console ---------------------------------------------------------

struct Seen {
    int messages = 0;
};

intptr_t count_user_messages(FeatplotWindow window, uint32_t message, uintptr_t wparam,
                             intptr_t lparam, void* context) {
    if (message == FEATPLOT_WM_USER) {
        ++static_cast<Seen*>(context)->messages;
        return 1;
    }
    return featplot_host_default_window_proc(window, message, wparam, lparam);
}

// While the host waits for a line of its console, the display's events and the thread's
// messages are taken: a window the library destroys meanwhile leaves the screen, a message
// posted meanwhile reaches its window, and the wait ends when the line comes.
TEST_F(DisplayTest, AHostWaitingForItsConsoleKeepsItsWindowsLive) {
    Seen seen;
    FeatplotWindowSpec spec{"TamselMain",        "Survey", 0, FEATPLOT_WS_VISIBLE,
                            count_user_messages, &seen};
    const FeatplotWindow main = featplot_host_create_window(&spec);
    EXPECT_EQ(featplot_host_window_on_display(main), 1);
    FeatplotWindowSpec doomedSpec{"Doomed", "Progress", main, FEATPLOT_WS_VISIBLE,
                                  nullptr,  nullptr};
    const FeatplotWindow doomed = featplot_host_create_window(&doomedSpec);
    QPointer<QWidget> doomedWidget = widget(doomed);
    ASSERT_TRUE(doomedWidget->isVisible());
    int console[2];
    ASSERT_EQ(pipe(console), 0);
    // What the library does while the host waits.
    QTimer::singleShot(0, [&] {
        featplot_host_destroy_window(doomed);
        featplot_host_post_message(main, FEATPLOT_WM_USER, 0, 0);
    });
    // The line comes once both were taken; the guard ends a wait that takes nothing, so that the
    // test fails rather than hangs.
    std::atomic<bool> over{false};
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!doomedWidget.isNull() || seen.messages == 0) return;
        watch.stop();
        EXPECT_EQ(write(console[1], "1\n", 2), 2);
    });
    watch.start(5);
    std::thread guard([&] {
        const auto until = std::chrono::steady_clock::now() + kDeadline;
        while (!over.load() && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (!over.load()) {
            EXPECT_EQ(write(console[1], "\n", 1), 1);
        }
    });
    EXPECT_EQ(featplot_host_wait_for_input(console[0]), 1);
    over = true;
    guard.join();
    EXPECT_TRUE(doomedWidget.isNull()) << "the destroyed window is still on the screen";
    EXPECT_EQ(seen.messages, 1);
    char line[8] = {};
    EXPECT_EQ(read(console[0], line, sizeof line), 2);
    close(console[0]);
    close(console[1]);

    // A window of another thread is not on the display.
    testing::internal::CaptureStderr();
    int onDisplay = -1;
    std::thread other([&] {
        FeatplotWindowSpec otherSpec{"Other", "Other", 0, FEATPLOT_WS_VISIBLE, nullptr, nullptr};
        const FeatplotWindow window = featplot_host_create_window(&otherSpec);
        onDisplay = featplot_host_window_on_display(window);
        featplot_host_destroy_window(window);
    });
    other.join();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(onDisplay, 0);
    featplot_host_destroy_window(main);
}

}  // namespace
