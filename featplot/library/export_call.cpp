#include "export_call.h"

#include <pthread.h>
#include <time.h>

#include <mutex>
#include <thread>

namespace featplot {
namespace {

// Not thread_local storage: a library loaded with dlopen would get a dynamic TLS block in
// every thread that calls it, which the leak checker of a sanitizer build cannot read at exit.
// Everything here is trivially destructible, so nothing of it is destroyed at exit before or
// during the unload, whatever thread still calls.
struct Inside {
    std::thread::id thread;
    int depth;  // calls of that thread running, nested ones counted
};
// More threads inside the library at once than this wait for a free place (a process calls
// from one thread at a time; a few break the rule, never this many).
constexpr int kPlaces = 64;

std::mutex g_lock;
Inside g_inside[kPlaces];
int g_used = 0;  // g_inside[0 .. g_used) are the threads inside
bool g_closed = false;
std::thread::id g_unloader;

// With the lock held: the place of the thread, or null.
Inside* place_of(std::thread::id thread) {
    for (int i = 0; i < g_used; ++i) {
        if (g_inside[i].thread == thread) return &g_inside[i];
    }
    return nullptr;
}

// Around fork(): the record is whole in the child, where only the forking thread lives on; the
// calls of the others never return there, and its unload must not wait for them.
void before_fork() {
    g_lock.lock();
}
void after_fork_in_parent() {
    g_lock.unlock();
}
void after_fork_in_child() {
    const std::thread::id self = std::this_thread::get_id();
    int kept = 0;
    for (int i = 0; i < g_used; ++i) {
        if (g_inside[i].thread == self) g_inside[kept++] = g_inside[i];
    }
    g_used = kept;
    g_lock.unlock();
}
// Registered at load; the registration goes with the library when it is unloaded.
const bool g_forkHandled =
    pthread_atfork(before_fork, after_fork_in_parent, after_fork_in_child) == 0;

void pause_a_moment() {
    const timespec pause{0, 1000000};  // 1 ms
    nanosleep(&pause, nullptr);
}

}  // namespace

ExportCall::ExportCall() : entered_(false) {
    const std::thread::id self = std::this_thread::get_id();
    for (;;) {
        {
            std::lock_guard<std::mutex> guard(g_lock);
            Inside* inside = place_of(self);
            // Closed: to new calls, and to every call of the unloading thread.
            if (g_closed && (inside == nullptr || self == g_unloader)) return;
            if (inside == nullptr && g_used < kPlaces) {
                inside = &g_inside[g_used++];
                *inside = Inside{self, 0};
            }
            if (inside != nullptr) {
                ++inside->depth;
                entered_ = true;
                return;
            }
        }
        pause_a_moment();  // no free place
    }
}

ExportCall::~ExportCall() {
    if (!entered_) return;
    std::lock_guard<std::mutex> guard(g_lock);
    Inside* inside = place_of(std::this_thread::get_id());
    if (inside != nullptr && --inside->depth == 0) *inside = g_inside[--g_used];
}

void close_to_calls() {
    const std::thread::id self = std::this_thread::get_id();
    {
        std::lock_guard<std::mutex> guard(g_lock);
        g_closed = true;
        g_unloader = self;
    }
    // The calls of this thread never return (exit() inside one of them): only the others count.
    // A call of another thread is one step of an export (a queue step, a lookup), or a dialog
    // that its user ends; it is looked at again every millisecond until it is over.
    for (;;) {
        {
            std::lock_guard<std::mutex> guard(g_lock);
            if (g_used == 0 || (g_used == 1 && g_inside[0].thread == self)) return;
        }
        pause_a_moment();
    }
}

}  // namespace featplot
