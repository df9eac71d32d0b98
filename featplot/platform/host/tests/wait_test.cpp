// A host's wait for its console without a display: it ends when input waits, at the input's
// end, and when a signal interrupts it; the thread's messages are dispatched first.
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/featplot_host.h"

namespace {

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

class HostWait : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(pipe(console_), 0); }
    void TearDown() override {
        for (int fd : console_) {
            if (fd >= 0) close(fd);
        }
    }
    int console_[2] = {-1, -1};
};

TEST_F(HostWait, InputOrItsEndEndsTheWaitAfterTheWaitingMessagesAreDispatched) {
    Seen seen;
    const FeatplotWindowSpec spec{"Host", "Host", 0, 0, count_user_messages, &seen};
    const FeatplotWindow host = featplot_host_create_window(&spec);
    EXPECT_EQ(featplot_host_window_on_display(host), 0);  // headless
    featplot_host_post_message(host, FEATPLOT_WM_USER, 0, 0);
    ASSERT_EQ(write(console_[1], "1\n", 2), 2);
    EXPECT_EQ(featplot_host_wait_for_input(console_[0]), 1);
    EXPECT_EQ(seen.messages, 1);
    char line[8];
    EXPECT_EQ(read(console_[0], line, sizeof line), 2);

    // Input that comes while the host waits.
    std::thread typist([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_EQ(write(console_[1], "2\n", 2), 2);
    });
    EXPECT_EQ(featplot_host_wait_for_input(console_[0]), 1);
    typist.join();
    EXPECT_EQ(read(console_[0], line, sizeof line), 2);

    // The end of input is ready too; a descriptor that is none cannot be watched.
    close(console_[1]);
    console_[1] = -1;
    EXPECT_EQ(featplot_host_wait_for_input(console_[0]), 1);
    EXPECT_EQ(read(console_[0], line, sizeof line), 0);
    close(console_[0]);
    EXPECT_EQ(featplot_host_wait_for_input(console_[0]), -1);
    console_[0] = -1;
    EXPECT_EQ(featplot_host_wait_for_input(-1), -1);
    featplot_host_destroy_window(host);
}

std::atomic<int> g_signals{0};

extern "C" void note_signal(int) {
    ++g_signals;
}

// A signal whose handler does not restart calls ends the wait with 0, so that the host can
// look at what the signal asked for; the input is not touched.
TEST_F(HostWait, ASignalInterruptsTheWait) {
    struct sigaction noting {};
    noting.sa_handler = note_signal;
    sigemptyset(&noting.sa_mask);
    noting.sa_flags = 0;
    struct sigaction saved {};
    ASSERT_EQ(sigaction(SIGUSR1, &noting, &saved), 0);
    const pthread_t waiter = pthread_self();
    std::atomic<bool> over{false};
    // Signals until the wait is over: one that comes before the wait begins is simply noted.
    std::thread signaller([&] {
        while (!over.load()) {
            pthread_kill(waiter, SIGUSR1);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    EXPECT_EQ(featplot_host_wait_for_input(console_[0]), 0);
    over = true;
    signaller.join();
    sigaction(SIGUSR1, &saved, nullptr);
    EXPECT_GT(g_signals.load(), 0);
}

}  // namespace
