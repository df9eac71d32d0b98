// Load and unload of libfeatplot.so in a client process.
#include "dialogs/dialog_templates.h"
#include "export_call.h"
#include "mailbox.h"
#include "power.h"
#include "process_state.h"
#include "prompt.h"
#include "queue.h"

#include <dlfcn.h>

#include "platform/database.h"
#include "platform/featplot_host.h"
#include "platform/window.h"

namespace featplot {
namespace {

void library_loaded();

// The library's life in the process: constructed when the process loads the library, after
// the library's other static objects (this file is linked after the rest of the library), and
// so destroyed before them, whichever way the library goes: by dlclose, or at process exit
// (a return from main, exit()), where the static objects of a library loaded with dlopen are
// destroyed before its unload functions run. The unload is this object's destructor, so it
// always finds the progress window object and the host layer still there.
struct LibraryFrame {
    LibraryFrame() { library_loaded(); }
    ~LibraryFrame();
    LibraryFrame(const LibraryFrame&) = delete;
    LibraryFrame& operator=(const LibraryFrame&) = delete;
};

void library_loaded() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&library_loaded), &info) != 0) {
        g_hInstance = info.dli_fbase;
    }
    register_dialog_templates(g_hInstance);
    // Made now, before the frame, so that at process exit it is destroyed after the unload
    // (which waits for the calls of other threads) and not before it.
    annotation_text();
    load_settings().powerSupplyDir = power_supply_dir_from_environment();
    install_data_source_prompt_from_environment();
    attach_mailbox(mailbox_settings_from_environment());
}

LibraryFrame::~LibraryFrame() {
    // Nothing of this process's other threads may be using what goes below.
    close_to_calls();
    // The progress window goes first, through its own DestroyWindow, so that the owner it
    // disabled is enabled again.
    queue_library_unloaded();
    release_cursors();
    ReleaseOdbcEnvironment();
    detach_mailbox();
    // The library's windows that are still up go (their procedures get their last messages
    // while the code is still mapped), and its templates with them.
    featplot_host_release_module(g_hInstance);
    // Last: which object stands for which window; the static objects destroyed after this
    // (the progress window object) have no window left.
    AfxReleaseWindowMaps();
}

LibraryFrame g_frame;

}  // namespace
}  // namespace featplot
