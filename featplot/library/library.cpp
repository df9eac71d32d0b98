// Load and unload of libfeatplot.so in a client process.
#include "mailbox.h"
#include "message_box.h"
#include "power.h"
#include "process_state.h"
#include "prompt.h"

#include <dlfcn.h>

namespace featplot {
namespace {

__attribute__((constructor)) void library_loaded() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&library_loaded), &info) != 0) {
        g_hInstance = info.dli_fbase;
    }
    load_settings().powerSupplyDir = power_supply_dir_from_environment();
    message_boxes::configure_from_environment();
    install_data_source_prompt_from_environment();
    attach_mailbox(mailbox_settings_from_environment());
}

__attribute__((destructor)) void library_unloaded() {
    release_cursors();
    detach_mailbox();
}

}  // namespace
}  // namespace featplot
