// A host process for the display's tests of its settings: links the host layer only, runs one
// modal dialog of its own with no script, and prints the run's result and whether Qt was
// loaded into the process.
#include <dlfcn.h>
#include <link.h>

#include <cstdio>
#include <cstring>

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

}  // namespace

int main() {
    Dl_info info{};
    dladdr(static_cast<const void*>(&kTemplate), &info);
    featplot_host_register_templates(info.dli_fbase, &kTemplate, 1);
    featplot_host_set_resource_handle(info.dli_fbase);
    const intptr_t result = featplot_host_run_modal_dialog(950, 0, nullptr, nullptr);
    std::printf("result %ld\n", static_cast<long>(result));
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
    return 0;
}
