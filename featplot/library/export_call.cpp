#include "export_call.h"

#include <time.h>

#include <atomic>

namespace featplot {
namespace {

// Every call running, on any thread (the nested ones too).
std::atomic<int> g_running{0};
// Set by the unload; a fresh load of the library starts open again.
std::atomic<bool> g_closed{false};

// The calls running on this thread, and whether this thread runs the unload.
thread_local int t_depth = 0;
thread_local bool t_unloading = false;

}  // namespace

ExportCall::ExportCall() : entered_(false) {
    // Counted before the test: an unload that has closed the library after this thread's test
    // sees the count, and one that has closed it before is seen by the test (both are
    // sequentially consistent).
    g_running.fetch_add(1);
    if (g_closed.load() && (t_depth == 0 || t_unloading)) {
        g_running.fetch_sub(1);
        return;
    }
    ++t_depth;
    entered_ = true;
}

ExportCall::~ExportCall() {
    if (!entered_) return;
    --t_depth;
    g_running.fetch_sub(1);
}

void close_to_calls() {
    t_unloading = true;
    g_closed.store(true);
    // The calls of this thread never return (exit() inside one of them): only the others count.
    // A call of another thread is one step of an export (a queue step, a lookup), or a dialog
    // that its user ends; it is looked at again every millisecond until it is over.
    while (g_running.load() > t_depth) {
        const timespec pause{0, 1000000};
        nanosleep(&pause, nullptr);
    }
}

}  // namespace featplot
