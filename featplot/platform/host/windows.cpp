// Windows, messages, queues and the built-in controls.
#include <dlfcn.h>

#include <algorithm>
#include <cstring>

#include "platform/featplot_host.h"
#include "platform/featplot_host_test.h"
#include "platform/host/registry.h"

namespace featplot_host {

Registry& registry() {
    // Never destroyed: libraries unloaded at process exit still call the layer from their
    // unload, possibly after the layer's own static objects would have gone.
    static Registry* r = new Registry;
    return *r;
}

namespace {

uintptr_t command_wparam(int32_t id, uint32_t code) {
    return (static_cast<uintptr_t>(code & 0xFFFFu) << 16) | (static_cast<uint32_t>(id) & 0xFFFFu);
}

// Sends FEATPLOT_WM_COMMAND with the notice to the control's dialog.
void notify_parent(FeatplotWindow control, uint32_t code) {
    FeatplotWindow parent = 0;
    int32_t id = 0;
    {
        Registry& r = registry();
        std::lock_guard<std::mutex> guard(r.lock);
        const Window* w = r.find(control);
        if (w == nullptr) return;
        parent = w->parent;
        id = w->controlId;
    }
    if (parent != 0) {
        featplot_host_send_message(parent, FEATPLOT_WM_COMMAND, command_wparam(id, code),
                                   static_cast<intptr_t>(control));
    }
}

int32_t clamp_to(int32_t value, int32_t lower, int32_t upper) {
    if (upper < lower) std::swap(lower, upper);
    return std::min(std::max(value, lower), upper);
}

// The progress bar's messages; answers through *answer.
bool progress_message(ControlState& bar, uint32_t message, uintptr_t wparam, intptr_t lparam,
                      intptr_t* answer) {
    const int32_t previous = bar.position;
    switch (message) {
    case FEATPLOT_PBM_SETRANGE: {
        // Each end is a 16-bit word, as the platform's bar takes it.
        *answer = static_cast<intptr_t>((static_cast<uint32_t>(bar.lower) & 0xFFFFu) |
                                        ((static_cast<uint32_t>(bar.upper) & 0xFFFFu) << 16));
        const uint32_t packed = static_cast<uint32_t>(lparam);
        bar.lower = static_cast<int32_t>(packed & 0xFFFFu);
        bar.upper = static_cast<int32_t>(packed >> 16);
        bar.position = clamp_to(bar.position, bar.lower, bar.upper);
        return true;
    }
    case FEATPLOT_PBM_GETRANGE:
        *answer = wparam != 0 ? bar.lower : bar.upper;
        return true;
    case FEATPLOT_PBM_SETPOS:
        bar.position = clamp_to(static_cast<int32_t>(wparam), bar.lower, bar.upper);
        *answer = previous;
        return true;
    case FEATPLOT_PBM_DELTAPOS:
        bar.position = clamp_to(bar.position + static_cast<int32_t>(wparam), bar.lower, bar.upper);
        *answer = previous;
        return true;
    case FEATPLOT_PBM_SETSTEP:
        *answer = bar.step;
        bar.step = static_cast<int32_t>(wparam);
        return true;
    case FEATPLOT_PBM_STEPIT: {
        // Past the upper end the bar starts again at its lower end (and below the lower end,
        // for a negative step, at its upper end).
        const int64_t next = static_cast<int64_t>(bar.position) + bar.step;
        if (next > bar.upper) {
            bar.position = bar.lower;
        } else if (next < bar.lower) {
            bar.position = bar.upper;
        } else {
            bar.position = static_cast<int32_t>(next);
        }
        *answer = previous;
        return true;
    }
    case FEATPLOT_PBM_GETPOS:
        *answer = bar.position;
        return true;
    default:
        return false;
    }
}

intptr_t default_proc(FeatplotWindow window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    Registry& r = registry();
    switch (message) {
    case FEATPLOT_WM_SETTEXT: {
        const std::string text = lparam != 0 ? reinterpret_cast<const char*>(lparam) : "";
        bool changedEdit = false;
        {
            std::lock_guard<std::mutex> guard(r.lock);
            Window* w = r.find(window);
            if (w == nullptr) return 0;
            changedEdit = w->control.kind == FEATPLOT_CONTROL_EDIT && w->text != text;
            w->text = text;
        }
        // An edit reports every change of its text, also one a program makes.
        if (changedEdit) notify_parent(window, FEATPLOT_EN_CHANGE);
        return 1;
    }
    case FEATPLOT_WM_GETTEXT: {
        std::lock_guard<std::mutex> guard(r.lock);
        const Window* w = r.find(window);
        char* buffer = reinterpret_cast<char*>(lparam);
        if (w == nullptr || buffer == nullptr || wparam == 0) return 0;
        const size_t n = std::min<size_t>(w->text.size(), wparam - 1);
        std::memcpy(buffer, w->text.data(), n);
        buffer[n] = '\0';
        return static_cast<intptr_t>(n);
    }
    case FEATPLOT_WM_GETTEXTLENGTH: {
        std::lock_guard<std::mutex> guard(r.lock);
        const Window* w = r.find(window);
        return w == nullptr ? 0 : static_cast<intptr_t>(w->text.size());
    }
    case FEATPLOT_WM_CLOSE: {
        bool dialog = false;
        {
            std::lock_guard<std::mutex> guard(r.lock);
            const Window* w = r.find(window);
            if (w == nullptr) return 0;
            dialog = w->templateId != 0;
        }
        // A dialog takes closing as Cancel; another window is destroyed.
        if (dialog) {
            featplot_host_send_message(window, FEATPLOT_WM_COMMAND,
                                       command_wparam(FEATPLOT_IDCANCEL, FEATPLOT_BN_CLICKED), 0);
        } else {
            featplot_host_destroy_window(window);
        }
        return 0;
    }
    default:
        break;
    }
    std::lock_guard<std::mutex> guard(r.lock);
    Window* w = r.find(window);
    if (w == nullptr) return 0;
    ControlState& c = w->control;
    intptr_t answer = 0;
    switch (c.kind) {
    case FEATPLOT_CONTROL_BUTTON:
        if (message == FEATPLOT_BM_GETCHECK) return c.check;
        if (message == FEATPLOT_BM_SETCHECK) {
            c.check = wparam != 0 ? 1 : 0;
            return 0;
        }
        break;
    case FEATPLOT_CONTROL_EDIT:
        if (message == FEATPLOT_EM_SETREADONLY) {
            c.readOnly = wparam != 0;
            return 1;
        }
        break;
    case FEATPLOT_CONTROL_PROGRESS:
        if (progress_message(c, message, wparam, lparam, &answer)) return answer;
        break;
    default:
        break;
    }
    return 0;
}

// Whether ancestor is the window itself or the parent of one of its parents.
bool within(Registry& r, FeatplotWindow window, FeatplotWindow ancestor) {
    for (const Window* w = r.find(window); w != nullptr; w = r.find(w->parent)) {
        if (w->handle == ancestor) return true;
    }
    return false;
}

}  // namespace

// Copies the window's procedure out under the lock and calls it without.
intptr_t send(FeatplotWindow window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    FeatplotWindowProc proc = nullptr;
    void* context = nullptr;
    {
        Registry& r = registry();
        std::lock_guard<std::mutex> guard(r.lock);
        const Window* w = r.find(window);
        if (w == nullptr) return 0;
        proc = w->proc;
        context = w->context;
    }
    if (proc != nullptr) return proc(window, message, wparam, lparam, context);
    return default_proc(window, message, wparam, lparam);
}

FeatplotWindow new_window(Registry& r, Window w) {
    w.handle = r.nextHandle++;
    w.thread = std::this_thread::get_id();
    if (w.proc != nullptr) w.module = featplot_host_module_of(reinterpret_cast<void*>(w.proc));
    const FeatplotWindow handle = w.handle;
    r.windows.emplace(handle, std::move(w));
    return handle;
}

// Whether the user could act on the window now: it and every window it sits in are visible
// and enabled.
int user_can_act(FeatplotWindow window) {
    Registry& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    if (r.find(window) == nullptr) return FEATPLOT_USER_NO_WINDOW;
    for (const Window* w = r.find(window); w != nullptr; w = r.find(w->parent)) {
        if (!w->visible) return FEATPLOT_USER_HIDDEN;
    }
    for (const Window* w = r.find(window); w != nullptr; w = r.find(w->parent)) {
        if (!w->enabled) return FEATPLOT_USER_DISABLED;
    }
    return FEATPLOT_USER_DONE;
}

void notify(FeatplotWindow control, uint32_t code) {
    notify_parent(control, code);
}

bool is_within(FeatplotWindow window, FeatplotWindow ancestor) {
    Registry& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    return within(r, window, ancestor);
}

}  // namespace featplot_host

using featplot_host::guarded;
using featplot_host::Registry;
using featplot_host::registry;
using featplot_host::Window;

extern "C" {

FeatplotWindow featplot_host_create_window(const FeatplotWindowSpec* spec) {
    return guarded<FeatplotWindow>(0, [&]() -> FeatplotWindow {
        if (spec == nullptr) return 0;
        Registry& r = registry();
        std::lock_guard<std::mutex> guard(r.lock);
        if (spec->owner != 0 && r.find(spec->owner) == nullptr) return 0;
        Window w;
        w.className = spec->class_name != nullptr ? spec->class_name : "";
        w.text = spec->caption != nullptr ? spec->caption : "";
        w.owner = spec->owner;
        w.style = spec->style;
        w.visible = (spec->style & FEATPLOT_WS_VISIBLE) != 0;
        w.enabled = (spec->style & FEATPLOT_WS_DISABLED) == 0;
        w.proc = spec->proc;
        w.context = spec->context;
        return featplot_host::new_window(r, std::move(w));
    });
}

int featplot_host_destroy_window(FeatplotWindow window) {
    return guarded(0, [&]() -> int {
        Registry& r = registry();
        std::vector<FeatplotWindow> owned;
        {
            std::lock_guard<std::mutex> guard(r.lock);
            Window* w = r.find(window);
            if (w == nullptr) return 0;
            if (w->destroying) return 1;  // already on its way out (called from its handler)
            w->destroying = true;
            for (const auto& entry : r.windows) {
                if (entry.second.owner == window && entry.second.parent == 0) {
                    owned.push_back(entry.first);
                }
            }
        }
        for (FeatplotWindow o : owned) featplot_host_destroy_window(o);
        guarded<intptr_t>(0,
                          [&] { return featplot_host::send(window, FEATPLOT_WM_DESTROY, 0, 0); });
        std::vector<FeatplotWindow> children;
        {
            std::lock_guard<std::mutex> guard(r.lock);
            if (const Window* w = r.find(window)) children = w->children;
        }
        for (FeatplotWindow c : children) featplot_host_destroy_window(c);
        guarded<intptr_t>(0,
                          [&] { return featplot_host::send(window, FEATPLOT_WM_NCDESTROY, 0, 0); });
        std::lock_guard<std::mutex> guard(r.lock);
        if (Window* w = r.find(window)) {
            if (Window* parent = r.find(w->parent)) {
                auto& siblings = parent->children;
                siblings.erase(std::remove(siblings.begin(), siblings.end(), window),
                               siblings.end());
            }
        }
        r.windows.erase(window);
        if (r.mainWindow == window) r.mainWindow = 0;
        for (auto& entry : r.queues) {
            auto& q = entry.second;
            q.erase(std::remove_if(q.begin(), q.end(),
                                   [&](const FeatplotMessage& m) { return m.window == window; }),
                    q.end());
        }
        return 1;
    });
}

int featplot_host_is_window(FeatplotWindow window) {
    return guarded(0, [&] {
        Registry& r = registry();
        std::lock_guard<std::mutex> guard(r.lock);
        return r.find(window) != nullptr ? 1 : 0;
    });
}

void featplot_host_set_main_window(FeatplotWindow window) {
    guarded(0, [&] {
        Registry& r = registry();
        std::lock_guard<std::mutex> guard(r.lock);
        r.mainWindow = r.find(window) != nullptr ? window : 0;
        return 0;
    });
}

FeatplotWindow featplot_host_main_window(void) {
    return guarded<FeatplotWindow>(0, [&] {
        Registry& r = registry();
        std::lock_guard<std::mutex> guard(r.lock);
        return r.mainWindow;
    });
}

int featplot_host_enable_window(FeatplotWindow window, int enable) {
    return guarded(0, [&] {
        Registry& r = registry();
        std::lock_guard<std::mutex> guard(r.lock);
        Window* w = r.find(window);
        if (w == nullptr) return 0;
        const int wasDisabled = w->enabled ? 0 : 1;
        w->enabled = enable != 0;
        return wasDisabled;
    });
}

int featplot_host_is_window_enabled(FeatplotWindow window) {
    return guarded(0, [&] {
        Registry& r = registry();
        std::lock_guard<std::mutex> guard(r.lock);
        const Window* w = r.find(window);
        return w != nullptr && w->enabled ? 1 : 0;
    });
}

int featplot_host_show_window(FeatplotWindow window, int show) {
    return guarded(0, [&] {
        Registry& r = registry();
        std::lock_guard<std::mutex> guard(r.lock);
        Window* w = r.find(window);
        if (w == nullptr) return 0;
        const int wasVisible = w->visible ? 1 : 0;
        w->visible = show != 0;
        return wasVisible;
    });
}

int featplot_host_is_window_visible(FeatplotWindow window) {
    return guarded(0, [&] {
        Registry& r = registry();
        std::lock_guard<std::mutex> guard(r.lock);
        const Window* w = r.find(window);
        return w != nullptr && w->visible ? 1 : 0;
    });
}

FeatplotWindow featplot_host_owner(FeatplotWindow window) {
    return guarded<FeatplotWindow>(0, [&]() -> FeatplotWindow {
        Registry& r = registry();
        std::lock_guard<std::mutex> guard(r.lock);
        const Window* w = r.find(window);
        return w != nullptr ? w->owner : 0;
    });
}

FeatplotWindow featplot_host_parent(FeatplotWindow window) {
    return guarded<FeatplotWindow>(0, [&]() -> FeatplotWindow {
        Registry& r = registry();
        std::lock_guard<std::mutex> guard(r.lock);
        const Window* w = r.find(window);
        return w != nullptr ? w->parent : 0;
    });
}

int32_t featplot_host_control_id(FeatplotWindow window) {
    return guarded<int32_t>(0, [&]() -> int32_t {
        Registry& r = registry();
        std::lock_guard<std::mutex> guard(r.lock);
        const Window* w = r.find(window);
        return w != nullptr ? w->controlId : 0;
    });
}

FeatplotWindow featplot_host_dialog_item(FeatplotWindow dialog, int32_t control_id) {
    return guarded<FeatplotWindow>(0, [&]() -> FeatplotWindow {
        Registry& r = registry();
        std::lock_guard<std::mutex> guard(r.lock);
        const Window* d = r.find(dialog);
        if (d == nullptr) return 0;
        for (FeatplotWindow c : d->children) {
            const Window* w = r.find(c);
            if (w != nullptr && w->controlId == control_id) return c;
        }
        return 0;
    });
}

int featplot_host_set_window_text(FeatplotWindow window, const char* text) {
    return static_cast<int>(featplot_host_send_message(window, FEATPLOT_WM_SETTEXT, 0,
                                                       reinterpret_cast<intptr_t>(text)));
}

int32_t featplot_host_window_text(FeatplotWindow window, char* buffer, int32_t size) {
    const intptr_t length = featplot_host_send_message(window, FEATPLOT_WM_GETTEXTLENGTH, 0, 0);
    if (buffer != nullptr && size > 0) {
        buffer[0] = '\0';
        featplot_host_send_message(window, FEATPLOT_WM_GETTEXT, static_cast<uintptr_t>(size),
                                   reinterpret_cast<intptr_t>(buffer));
    }
    return static_cast<int32_t>(length);
}

intptr_t featplot_host_send_message(FeatplotWindow window, uint32_t message, uintptr_t wparam,
                                    intptr_t lparam) {
    return guarded<intptr_t>(0,
                             [&] { return featplot_host::send(window, message, wparam, lparam); });
}

intptr_t featplot_host_default_window_proc(FeatplotWindow window, uint32_t message,
                                           uintptr_t wparam, intptr_t lparam) {
    return guarded<intptr_t>(
        0, [&] { return featplot_host::default_proc(window, message, wparam, lparam); });
}

int featplot_host_post_message(FeatplotWindow window, uint32_t message, uintptr_t wparam,
                               intptr_t lparam) {
    return guarded(0, [&] {
        Registry& r = registry();
        std::lock_guard<std::mutex> guard(r.lock);
        const Window* w = r.find(window);
        if (w == nullptr) return 0;
        r.queues[w->thread].push_back({window, message, wparam, lparam});
        return 1;
    });
}

int featplot_host_peek_message(FeatplotMessage* message, int remove) {
    return guarded(0, [&] {
        Registry& r = registry();
        std::lock_guard<std::mutex> guard(r.lock);
        auto it = r.queues.find(std::this_thread::get_id());
        if (it == r.queues.end() || it->second.empty()) return 0;
        if (message != nullptr) *message = it->second.front();
        if (remove) it->second.pop_front();
        return 1;
    });
}

intptr_t featplot_host_dispatch_message(const FeatplotMessage* message) {
    if (message == nullptr) return 0;
    return featplot_host_send_message(message->window, message->message, message->wparam,
                                      message->lparam);
}

FeatplotInstance featplot_host_module_of(const void* address) {
    return guarded<FeatplotInstance>(nullptr, [&]() -> FeatplotInstance {
        Dl_info info{};
        if (address == nullptr || dladdr(address, &info) == 0) return nullptr;
        return info.dli_fbase;
    });
}

int32_t featplot_host_test_queue_length(void) {
    return guarded<int32_t>(0, [&]() -> int32_t {
        Registry& r = registry();
        std::lock_guard<std::mutex> guard(r.lock);
        auto it = r.queues.find(std::this_thread::get_id());
        return it == r.queues.end() ? 0 : static_cast<int32_t>(it->second.size());
    });
}

}  // extern "C"
