/*
 * Helpers that let the tests drive the Qt display as a person would, plus the DisplayTest fixture.
 * SetUp attaches a fresh mailbox, builds the sandbox databases, registers the library's dialog
 * templates under this file's module mark, records message boxes and starts the display; TearDown
 * undoes these in reverse order. when_shown polls from a timer inside a modal run's event wait,
 * then runs the test's steps on the dialog once it is visible.
 */
#include "display_test_support.h"

#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>

#include "dialogs/dialog_templates.h"
#include "mailbox.h"
#include "message_box.h"
#include "platform/display_qt/featplot_display_qt.h"
#include "platform/featplot_host_test.h"
#include "process_state.h"

namespace display_test {

namespace {

// Only its address is used: it becomes g_hInstance, the module the templates are registered under
// and later released.
const char kModuleMark = 0;
// How long a dialog may take to show before the test gives up on it: generous, for a loaded
// machine.
constexpr qint64 kShowDeadlineMs = 60000;
constexpr int kPollMs = 5;

// A mailbox of the test's own, at a full path in the run's folder (see main.cpp).
std::string fresh_mailbox_path() {
    // Numbers each mailbox in turn within the process, so fixtures get mailbox.0, mailbox.1, and
    // so on.
    static std::atomic<int> counter{0};
    return std::string(std::getenv("FEATPLOT_DISPLAY_TEST_FOLDER")) + "/mailbox." +
           std::to_string(counter++);
}

}  // namespace

QWidget* widget(FeatplotWindow window) {
    QWidget* w = featplot_display_qt::widget_of(window);
    EXPECT_NE(w, nullptr) << "window " << window << " has no widget";
    return w;
}

QWidget* control_widget(FeatplotWindow dialog, int32_t id) {
    return widget(featplot_host_dialog_item(dialog, id));
}

void when_shown(int32_t template_id, std::function<void(FeatplotWindow)> steps) {
    auto* timer = new QTimer;
    auto* started = new QElapsedTimer;
    started->start();
    // Captures by value: the lambda outlives this call and owns the heap timers.
    QObject::connect(timer, &QTimer::timeout, [=] {
        const FeatplotWindow dialog = featplot_host_modal_dialog();
        QWidget* shown = dialog != 0 && featplot_host_dialog_template_id(dialog) == template_id
                             ? featplot_display_qt::widget_of(dialog)
                             : nullptr;
        if (shown == nullptr || !shown->isVisible()) {
            // Before the deadline, keep polling; after it, fail and cancel any modal dialog so the
            // run returns.
            if (started->elapsed() < kShowDeadlineMs) return;
            ADD_FAILURE() << "dialog " << template_id << " never showed";
            if (dialog != 0) featplot_host_end_dialog(dialog, FEATPLOT_IDCANCEL);
        }
        // The timer stops before the steps run, so a nested modal run started by the steps cannot
        // fire this check again.
        timer->stop();
        timer->deleteLater();
        delete started;
        if (shown == nullptr || !shown->isVisible()) return;
        steps(dialog);
        // Steps that failed halfway may have left their dialog open: it ends, so that the
        // test does too.
        if (::testing::Test::HasFailure() && featplot_host_is_window(dialog) &&
            !featplot_host_dialog_ended(dialog, nullptr)) {
            featplot_host_end_dialog(dialog, FEATPLOT_IDCANCEL);
        }
    });
    timer->start(kPollMs);
}

void click(FeatplotWindow dialog, int32_t id) {
    auto* button = qobject_cast<QAbstractButton*>(control_widget(dialog, id));
    ASSERT_NE(button, nullptr) << "button " << id;
    QTest::mouseClick(button, Qt::LeftButton);
}

std::string text_of(FeatplotWindow window) {
    // The first call, with no buffer, gives the length; one more byte leaves room for the
    // terminator, which the resize drops.
    std::string text(static_cast<size_t>(featplot_host_window_text(window, nullptr, 0)) + 1, '\0');
    featplot_host_window_text(window, &text[0], static_cast<int32_t>(text.size()));
    text.resize(text.size() - 1);
    return text;
}

void start_display() {
    const FeatplotWindowSpec spec{"Probe", "", 0, 0, nullptr, nullptr};
    // Making and destroying one window is enough to start the display.
    featplot_host_destroy_window(featplot_host_create_window(&spec));
    ASSERT_TRUE(featplot_display_qt::running());
}

void DisplayTest::SetUp() {
    mailbox_ = fresh_mailbox_path();
    ASSERT_TRUE(featplot::attach_mailbox(featplot::mailbox_settings_for_name(mailbox_)));
    sandbox_ = std::make_unique<featplot_testing::OdbcSandbox>();
    featplot::g_hInstance = &kModuleMark;
    featplot::register_dialog_templates(featplot::g_hInstance);
    featplot::message_boxes::start_recording();
    // Discards script errors from before this test, so TearDown counts only its own.
    featplot_host_test_take_script_errors();
    start_display();
}

void DisplayTest::TearDown() {
    EXPECT_EQ(featplot_host_test_take_script_errors(), 0);
    EXPECT_EQ(featplot_host_test_take_handler_failures(), 0);
    featplot::message_boxes::stop_recording();
    featplot_host_release_module(featplot::g_hInstance);
    featplot::g_hInstance = nullptr;
    sandbox_.reset();
    featplot::detach_mailbox();
}

}  // namespace display_test
