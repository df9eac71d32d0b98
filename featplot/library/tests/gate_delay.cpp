// Preloaded into a probe by a test: holds back the process's first write lock on byte 0 of a
// file (the gate of a mailbox lock file) by FEATPLOT_TEST_GATE_DELAY_MS milliseconds, so that the
// test can act between the moment a first loader's lock file appears and the moment its creator
// takes the gate.
#include <dlfcn.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdlib.h>
#include <time.h>

namespace {

using Fcntl = int (*)(int, int, ...);

bool g_heldBack = false;

void hold_back_the_first_gate(int cmd, void* arg) {
    if (g_heldBack || (cmd != F_OFD_SETLK && cmd != F_OFD_SETLKW)) return;
    const auto* lock = static_cast<const struct flock*>(arg);
    if (lock->l_type != F_WRLCK || lock->l_start != 0 || lock->l_len != 1) return;
    g_heldBack = true;
    const char* setting = getenv("FEATPLOT_TEST_GATE_DELAY_MS");
    const long ms = setting != nullptr ? atol(setting) : 0;
    timespec pause{ms / 1000, (ms % 1000) * 1000000L};
    while (nanosleep(&pause, &pause) != 0) {
    }
}

}  // namespace

extern "C" int fcntl(int fd, int cmd, ...) {
    va_list args;
    va_start(args, cmd);
    void* arg = va_arg(args, void*);
    va_end(args);
    static const Fcntl next = reinterpret_cast<Fcntl>(dlsym(RTLD_NEXT, "fcntl"));
    hold_back_the_first_gate(cmd, arg);
    return next(fd, cmd, arg);
}

extern "C" int fcntl64(int fd, int cmd, ...) {
    va_list args;
    va_start(args, cmd);
    void* arg = va_arg(args, void*);
    va_end(args);
    static const Fcntl next = reinterpret_cast<Fcntl>(dlsym(RTLD_NEXT, "fcntl64"));
    hold_back_the_first_gate(cmd, arg);
    return next(fd, cmd, arg);
}
