// A host's wait for input on a file descriptor (its console) with its windows kept live, and
// whether a display shows a window.
#include <poll.h>

#include <cerrno>

#include "platform/featplot_display.h"
#include "platform/featplot_host.h"
#include "platform/host/registry.h"

using featplot_host::guarded;

namespace {

// Whether the descriptor has input, is at its end or failed (1), has nothing yet (0), or
// cannot be watched (-1); waits for at most timeout milliseconds (-1: for as long as it takes).
// A signal that interrupts the wait answers 0 with errno EINTR.
int poll_input(int fd, int timeout) {
    if (fd < 0) return -1;  // poll would leave it out and wait for nothing
    pollfd watched{fd, POLLIN, 0};
    errno = 0;
    const int ready = poll(&watched, 1, timeout);
    if (ready < 0) return errno == EINTR ? 0 : -1;
    if (ready == 0) return 0;
    return (watched.revents & POLLNVAL) != 0 ? -1 : 1;
}

// Dispatches the calling thread's waiting messages.
void dispatch_messages() {
    FeatplotMessage message;
    while (featplot_host_peek_message(&message, 1)) featplot_host_dispatch_message(&message);
}

}  // namespace

extern "C" {

int featplot_host_wait_for_input(int fd) {
    return guarded<int>(-1, [&] {
        for (;;) {
            dispatch_messages();
            const int now = poll_input(fd, 0);
            if (now != 0) return now;
            if (errno == EINTR) return 0;
            // With a display on this thread, its event loop watches the descriptor too; it
            // answers 0 when it does not run here (or went away), and the wait is the layer's.
            const FeatplotDisplay* display = featplot_host::display(false);
            if (display != nullptr && display->wait_for_input(fd) != 0) continue;
            const int later = poll_input(fd, -1);
            if (later != 0 || errno == EINTR) return later;
        }
    });
}

int featplot_host_window_on_display(FeatplotWindow window) {
    return guarded<int>(0, [&] {
        const FeatplotDisplay* display = featplot_host::display(false);
        return display != nullptr && featplot_host_is_window(window) && display->shows(window) ? 1
                                                                                               : 0;
    });
}

}  // extern "C"
