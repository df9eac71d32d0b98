// The layer's state inside libfeatplot_host.so: every window, each thread's queue, the
// registered templates. One lock guards it; it is never held while a window procedure or a
// handler runs, so a procedure may call back into the layer.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/featplot_display.h"
#include "platform/featplot_host.h"
#include "platform/featplot_host_test.h"

namespace featplot_host {

struct ListItem {
    std::string text;
    uintptr_t data = 0;
};

struct TreeNode {
    uintptr_t parent = 0;  // 0: a root
    std::string text;
    uintptr_t data = 0;
    std::vector<uintptr_t> children;  // in order
};

struct ControlState {
    int32_t kind = 0;  // FeatplotControlKind; 0 for a window that is no control
    int32_t check = 0;
    bool readOnly = false;
    // A progress bar starts at 0..100 with step 10, as the platform's does; an up-down
    // control uses the range and the position too.
    int32_t lower = 0;
    int32_t upper = 100;
    int32_t position = 0;
    int32_t step = 10;
    FeatplotWindow buddy = 0;  // up-down
    int32_t textWrites = 0;    // FEATPLOT_WM_SETTEXT messages taken
    // List box: its items in shown order and the selected index (-1 none).
    std::vector<ListItem> items;
    int32_t selection = -1;
    // Tree: its items by handle, the roots in order, the selected item (0 none).
    std::map<uintptr_t, TreeNode> nodes;
    std::vector<uintptr_t> roots;
    uintptr_t selected = 0;
};

struct Window {
    FeatplotWindow handle = 0;
    std::string className;
    std::string text;
    FeatplotWindow owner = 0;
    FeatplotWindow parent = 0;
    uint32_t style = 0;
    bool visible = false;
    bool enabled = true;
    bool destroying = false;
    FeatplotWindowProc proc = nullptr;
    void* context = nullptr;
    FeatplotInstance module = nullptr;  // the library that holds proc
    std::thread::id thread;
    int32_t controlId = 0;
    ControlState control;
    // Where the template put it, in dialog units (a control's in its dialog; all 0: not
    // given), and a dialog's font (empty and 0: not given).
    FeatplotDialogRect rect{};
    std::string fontName;
    int32_t fontPointSize = 0;
    std::vector<FeatplotWindow> children;  // controls, in template order
    // Dialogs.
    int32_t templateId = 0;
    int32_t defaultButton = 0;
    bool ended = false;
    intptr_t result = 0;
    // The owner that the dialog's modal run disabled, until it is enabled again: at the run's
    // end, or when the dialog is destroyed before that (a library unloaded while its run is
    // still up, as when exit() is called inside the run); 0 none.
    FeatplotWindow disabledOwner = 0;
};

struct ControlTemplate {
    int32_t id = 0;
    int32_t kind = 0;
    std::string text;
    uint32_t style = 0;
    FeatplotDialogRect rect{};
};

struct DialogTemplate {
    int32_t id = 0;
    std::string caption;
    uint32_t style = 0;
    std::vector<ControlTemplate> controls;
    FeatplotDialogRect rect{};
    std::string fontName;
    int32_t fontPointSize = 0;
};

struct Registry {
    std::mutex lock;
    std::map<FeatplotWindow, Window> windows;
    FeatplotWindow nextHandle = 1;
    FeatplotWindow mainWindow = 0;
    std::map<std::thread::id, std::deque<FeatplotMessage>> queues;
    std::map<FeatplotInstance, std::map<int32_t, DialogTemplate>> templates;
    int32_t failingCreations = 0;
    uintptr_t nextTreeItem = 1;  // tree item handles, never reused
    // Scripts queued for the next modal runs of a template id, and what went wrong.
    struct Script {
        FeatplotDialogScript run = nullptr;
        void* context = nullptr;
    };
    std::map<int32_t, std::deque<Script>> scripts;
    int32_t scriptErrors = 0;
    int32_t handlerFailures = 0;

    // With the lock held: the window, or null.
    Window* find(FeatplotWindow handle) {
        auto it = windows.find(handle);
        return it == windows.end() ? nullptr : &it->second;
    }
};

Registry& registry();

// A part of the layer's state that lives from its first use to the layer's unload. It is freed
// by the layer's own unload function, not as a static object: at process exit the static
// objects go before the libraries loaded with dlopen unload, and those still call the layer
// from their unload. Freed at the unload, it does not pile up when a host loads and unloads
// the layer again and again. A use after the unload (none is known) would make a new one.
template <typename T>
class LayerState {
public:
    T& get() {
        T* state = state_.load(std::memory_order_acquire);
        if (state != nullptr) return *state;
        T* fresh = new T;
        if (state_.compare_exchange_strong(state, fresh, std::memory_order_acq_rel)) return *fresh;
        delete fresh;  // another thread made it first
        return *state;
    }
    void release() { delete state_.exchange(nullptr, std::memory_order_acq_rel); }

private:
    std::atomic<T*> state_{nullptr};
};

// Copies text into a caller's buffer of size bytes as the C functions hand text out: at most
// size - 1 bytes, between two characters where the text is UTF-8, and a terminator, zeros up to
// the buffer's end when the text was cut (nothing for no buffer or no room). Answers the full
// length.
int32_t copy_out(const std::string& text, char* buffer, int32_t size);

// Sends without catching (the C functions catch).
intptr_t send(FeatplotWindow window, uint32_t message, uintptr_t wparam, intptr_t lparam);
// With the lock held: adds the window (on the calling thread) and answers its handle.
FeatplotWindow new_window(Registry& r, Window w);
// FEATPLOT_USER_DONE when the user could act on the window now, else why not.
int user_can_act(FeatplotWindow window);
// Sends FEATPLOT_WM_COMMAND with the control's id and the notice to its dialog.
void notify(FeatplotWindow control, uint32_t code);
// Whether window is ancestor or one of its controls.
bool is_within(FeatplotWindow window, FeatplotWindow ancestor);

// With the lock held: a new dialog window with its controls from the template found under the
// current resource handle (no WM_INITDIALOG yet); 0 when it cannot be created.
FeatplotWindow new_dialog(Registry& r, int32_t templateId, FeatplotWindow owner,
                          FeatplotWindowProc proc, void* context);
// Enables the owner that the dialog's modal run disabled, once; nothing when there is none.
void enable_disabled_owner(FeatplotWindow dialog);
// The innermost modal dialog running on the calling thread; 0 none.
FeatplotWindow innermost_modal();
// A window procedure threw: reported on standard error and counted; the modal run whose
// dialog holds the window (else the innermost one of the thread) ends with -1.
void handler_failed(FeatplotWindow window, const char* what);
// The up-down control's position set (kept in its range) and shown in its buddy.
void set_spin_position(FeatplotWindow spin, int32_t position);

// The display (featplot_display.h), or null when the process is headless. With start, the
// first call decides from the settings and starts it on the calling thread.
const FeatplotDisplay* display(bool start);
// Tell the display, when there is one, of a change of state; call without the lock held. Only
// a creation starts the display.
void display_created(FeatplotWindow window);
void display_destroyed(FeatplotWindow window);
void display_changed(FeatplotWindow window);
void display_wake();
void display_process_events();

// Runs body and answers its result; an exception stops here and answers fallback.
template <typename T, typename Body>
T guarded(T fallback, Body body) {
    try {
        return body();
    } catch (...) {
        return fallback;
    }
}

}  // namespace featplot_host
