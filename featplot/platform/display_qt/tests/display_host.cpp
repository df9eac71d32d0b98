// A host process for the display's tests of its settings: links the host layer only, runs one
// modal dialog of its own with no script, and prints the run's result and whether Qt was
// loaded into the process.
//
// With the argument "modeless" it shows the dialog modeless instead and takes its messages
// (and so the display's events) until a line comes on standard input; then it destroys the
// dialog, says "destroyed", and takes no event any more until standard input ends.
#include <dlfcn.h>
#include <link.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/featplot_host.h"

namespace {

const FeatplotControlTemplate kControls[] = {
    {FEATPLOT_IDOK,
     FEATPLOT_CONTROL_BUTTON,
     "OK",
     FEATPLOT_WS_VISIBLE | FEATPLOT_BS_DEFPUSHBUTTON,
     {7, 7, 40, 14}},
};
const FeatplotDialogTemplate kTemplate = {950, "Host Dialog",  FEATPLOT_WS_VISIBLE, kControls,
                                          1,   {0, 0, 60, 30}, "MS Sans Serif",     8};

// Whether a line (or the end) is waiting on standard input; with wait, waits for it.
bool input_ready(bool wait) {
    pollfd in{STDIN_FILENO, POLLIN, 0};
    return poll(&in, 1, wait ? -1 : 0) > 0;
}

int run_modeless() {
    const FeatplotWindow dialog = featplot_host_create_dialog(950, 0, nullptr, nullptr);
    if (dialog == 0) return 1;
    FeatplotMessage message;
    while (!input_ready(false)) {
        while (featplot_host_peek_message(&message, 1)) featplot_host_dispatch_message(&message);
        usleep(5000);
    }
    featplot_host_destroy_window(dialog);
    std::printf("destroyed\n");
    std::fflush(stdout);
    char rest[64];
    while (input_ready(true) && read(STDIN_FILENO, rest, sizeof rest) > 0) {
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Dl_info info{};
    dladdr(static_cast<const void*>(&kTemplate), &info);
    featplot_host_register_templates(info.dli_fbase, &kTemplate, 1);
    featplot_host_set_resource_handle(info.dli_fbase);
    if (argc > 1 && std::string(argv[1]) == "modeless") return run_modeless();
    const intptr_t result = featplot_host_run_modal_dialog(950, 0, nullptr, nullptr);
    std::printf("result %ld\n", static_cast<long>(result));
    // Said before the process's exit, where a sanitizer build's leak check may end it.
    std::fflush(stdout);
    int qt = 0;
    dl_iterate_phdr(
        [](dl_phdr_info* object, size_t, void* found) {
            if (object->dlpi_name != nullptr &&
                std::strstr(object->dlpi_name, "libQt6") != nullptr) {
                *static_cast<int*>(found) = 1;
            }
            return 0;
        },
        &qt);
    std::printf("qt %s\n", qt != 0 ? "loaded" : "not loaded");
    std::fflush(stdout);
    return 0;
}
