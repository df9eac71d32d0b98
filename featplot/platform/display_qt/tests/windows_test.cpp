// The dialogs' windows as a person at the platform expects them: a host that waits for its
// console with its windows live.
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
