// Load and unload of libfeatplot.so in a client process.
#include "dialogs/dialog_templates.h"
#include "mailbox.h"
#include "power.h"
#include "process_state.h"
#include "prompt.h"
#include "queue.h"

#include <dlfcn.h>

#include "platform/featplot_host.h"

namespace featplot {
namespace {

__attribute__((constructor)) void library_loaded() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&library_loaded), &info) != 0) {
        g_hInstance = info.dli_fbase;
    }
    register_dialog_templates(g_hInstance);
    load_settings().powerSupplyDir = power_supply_dir_from_environment();
    install_data_source_prompt_from_environment();
    attach_mailbox(mailbox_settings_from_environment());
}

__attribute__((destructor)) void library_unloaded() {
    // This runs before the static objects are destroyed: the progress window goes first,
    // through its own DestroyWindow, so that the owner it disabled is enabled again.
    queue_library_unloaded();
    release_cursors();
    detach_mailbox();
    // Last: the library's windows that are still up go (their procedures get their last
    // messages while the code is still mapped), and its templates with them.
    featplot_host_release_module(g_hInstance);
}

}  // namespace
}  // namespace featplot
