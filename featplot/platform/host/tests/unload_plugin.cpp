// A test-only library with a dialog of its own, to unload while its window is up. It keeps its
// dialog as a static object (as libfeatplot keeps its progress window), registers its
// template under its own handle when it loads and releases its module (and the window classes'
// record of its windows) when it unloads.
#include <dlfcn.h>

#include "platform/featplot_host.h"
#include "platform/window.h"

namespace {

constexpr int IDD_PLUGIN = 700;

const FeatplotControlTemplate kControls[] = {
    {1, FEATPLOT_CONTROL_PROGRESS, "", FEATPLOT_WS_VISIBLE, {}},
};
const FeatplotDialogTemplate kTemplate = {
    IDD_PLUGIN, "Plugin Window", FEATPLOT_WS_VISIBLE, kControls, 1, {}, nullptr, 0};

FeatplotInstance g_module = nullptr;
int* g_destroyed = nullptr;

// Disables its owner while it is up and enables it again when its window goes, however it goes.
class PluginDialog : public CDialog {
public:
    BOOL Open() {
        CWnd* owner = GetSafeOwner(nullptr);
        if (owner != nullptr && owner->IsWindowEnabled()) {
            owner->EnableWindow(FALSE);
            owner_ = owner->m_hWnd;
        }
        const HINSTANCE saved = AfxGetResourceHandle();
        AfxSetResourceHandle(g_module);
        const BOOL created = Create(IDD_PLUGIN, nullptr);
        AfxSetResourceHandle(saved);
        return created;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_DESTROY) {
            if (g_destroyed != nullptr) ++*g_destroyed;
            if (owner_ != 0) featplot_host_enable_window(owner_, TRUE);
            owner_ = 0;
        }
        return CDialog::WindowProc(message, wParam, lParam);
    }

private:
    HWND owner_ = 0;
};

PluginDialog g_dialog;

__attribute__((constructor)) void plugin_loaded() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&plugin_loaded), &info) != 0) g_module = info.dli_fbase;
    featplot_host_register_templates(g_module, &kTemplate, 1);
}

__attribute__((destructor)) void plugin_unloaded() {
    featplot_host_release_module(g_module);
    AfxReleaseWindowMaps();
}

}  // namespace

// Opens the plugin's window; destroyed counts the WM_DESTROY it gets.
extern "C" FeatplotWindow plugin_open_window(int* destroyed) {
    g_destroyed = destroyed;
    return g_dialog.Open() ? g_dialog.m_hWnd : 0;
}
