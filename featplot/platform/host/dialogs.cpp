// Dialog templates, dialogs, and the user's actions on them.
#include <algorithm>
#include <cstring>
#include <string>

#include "platform/featplot_host.h"
#include "platform/featplot_host_test.h"
#include "platform/host/registry.h"

using featplot_host::guarded;
using featplot_host::Registry;
using featplot_host::registry;
using featplot_host::Window;

namespace {

// Maps a control kind to the class name its window gets; a kind not listed gives an empty class
// name rather than a failure.
const char* class_name_of(int32_t kind) {
    switch (kind) {
    case FEATPLOT_CONTROL_STATIC:
        return "Static";
    case FEATPLOT_CONTROL_EDIT:
        return "Edit";
    case FEATPLOT_CONTROL_BUTTON:
        return "Button";
    case FEATPLOT_CONTROL_PROGRESS:
        return "msctls_progress32";
    case FEATPLOT_CONTROL_SPIN:
        return "msctls_updown32";
    case FEATPLOT_CONTROL_LISTBOX:
        return "ListBox";
    case FEATPLOT_CONTROL_TREE:
        return "SysTreeView32";
    default:
        return "";
    }
}

// The low four bits of a button's style pick its kind, so style 0x10000003 gives kind 3 whatever
// the other style bits say.
uint32_t button_kind(uint32_t style) {
    return style & 0xFu;
}

// Only button controls count; a window of another kind whose low style bits happen to equal a
// radio kind is not a radio button.
bool is_radio(const Window& w) {
    const uint32_t kind = button_kind(w.style);
    return w.control.kind == FEATPLOT_CONTROL_BUTTON &&
           (kind == FEATPLOT_BS_RADIOBUTTON || kind == FEATPLOT_BS_AUTORADIOBUTTON);
}

// With the lock held: checks the radio button and clears the other radio buttons of its
// group, which runs from the control that starts it (FEATPLOT_WS_GROUP) to the next one.
void check_in_group(Registry& r, Window& button) {
    // The group is looked up in the parent's child order, which is the template's control order; a
    // button with no known parent or missing from that order is left unchanged.
    const Window* dialog = r.find(button.parent);
    if (dialog == nullptr) return;
    const auto& order = dialog->children;
    const auto at = std::find(order.begin(), order.end(), button.handle);
    if (at == order.end()) return;
    // Walks back to the nearest control carrying FEATPLOT_WS_GROUP, including the button itself,
    // or stops at the first child when none does.
    auto first = at;
    while (first != order.begin()) {
        const Window* w = r.find(*first);
        if (w != nullptr && (w->style & FEATPLOT_WS_GROUP) != 0) break;
        --first;
    }
    // Walks forward from the next control up to, but not including, the next group start, so the
    // range is [first, last).
    auto last = at + 1;
    while (last != order.end()) {
        const Window* w = r.find(*last);
        if (w != nullptr && (w->style & FEATPLOT_WS_GROUP) != 0) break;
        ++last;
    }
    // Only radio buttons in the range are cleared; check boxes and other controls sharing the
    // group keep their state.
    for (auto it = first; it != last; ++it) {
        Window* w = r.find(*it);
        if (w != nullptr && is_radio(*w)) w->control.check = 0;
    }
    // Checked after the clearing loop, which also cleared this button, so it ends up as the only
    // checked radio button of the group.
    button.control.check = 1;
}

// The command Enter gives in the dialog when it is pressed at the target (the control that has
// the focus, or the dialog itself): a push button that has the focus is the default button for
// as long as it has it, so Enter presses that button; at any other control (an edit, a list, a
// check box) or at the dialog, Enter presses the template's default button (IDOK when there is
// none).
int32_t enter_command(FeatplotWindow dialog, FeatplotWindow target) {
    // Takes the registry lock itself, so it must be called with the lock not held.
    Registry& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    // The focused window counts as a push button only if it is a visible, enabled button whose
    // parent is this very dialog; a button inside some other window falls through to the default.
    const Window* t = r.find(target);
    if (t != nullptr && t->parent == dialog && t->control.kind == FEATPLOT_CONTROL_BUTTON &&
        t->visible && t->enabled) {
        const uint32_t kind = button_kind(t->style);
        if (kind == FEATPLOT_BS_PUSHBUTTON || kind == FEATPLOT_BS_DEFPUSHBUTTON)
            return t->controlId;
    }
    // Example: a template whose first FEATPLOT_BS_DEFPUSHBUTTON has id 5 gives 5 here; a template
    // with none gives FEATPLOT_IDOK.
    const Window* d = r.find(dialog);
    return d != nullptr && d->defaultButton != 0 ? d->defaultButton : FEATPLOT_IDOK;
}

// A template rectangle left out is all 0.
bool given(const FeatplotDialogRect& rect) {
    return rect.x != 0 || rect.y != 0 || rect.cx != 0 || rect.cy != 0;
}

}  // namespace

namespace featplot_host {

// Expects the registry lock to be held; returns 0 for an owner handle that names no window, for a
// forced failure, or for an unknown template.
FeatplotWindow new_dialog(Registry& r, int32_t templateId, FeatplotWindow owner,
                          FeatplotWindowProc proc, void* context) {
    if (owner != 0 && r.find(owner) == nullptr) return 0;
    // The forced failures are counted down here, after the owner check, so a call with a bad owner
    // does not use one up.
    if (r.failingCreations > 0) {
        --r.failingCreations;
        return 0;
    }
    // Templates are found through the current resource handle only.
    auto module = r.templates.find(featplot_host_resource_handle());
    // A resource handle with no registered templates and an unknown id within it both end the same
    // way, with no window made.
    if (module == r.templates.end()) return 0;
    auto found = module->second.find(templateId);
    if (found == module->second.end()) return 0;
    const DialogTemplate& t = found->second;

    Window d;
    d.className = "#32770";
    d.text = t.caption;
    d.owner = owner;
    d.style = t.style;
    // The window starts hidden even when the template says FEATPLOT_WS_VISIBLE;
    // featplot_host_create_dialog decides visibility once FEATPLOT_WM_INITDIALOG has been handled.
    d.visible = false;  // shown after its initialisation
    d.enabled = (t.style & FEATPLOT_WS_DISABLED) == 0;
    d.proc = proc;
    d.context = context;
    d.templateId = templateId;
    d.rect = t.rect;
    d.fontName = t.fontName;
    d.fontPointSize = t.fontPointSize;
    // Controls are built before the dialog exists because their parent handle is known only once
    // the dialog is registered.
    std::vector<Window> controls;
    for (const ControlTemplate& ct : t.controls) {
        Window c;
        c.className = class_name_of(ct.kind);
        c.text = ct.text;
        c.style = ct.style;
        // Unlike the dialog, a control is visible from the start exactly when its template style
        // has FEATPLOT_WS_VISIBLE.
        c.visible = (ct.style & FEATPLOT_WS_VISIBLE) != 0;
        c.enabled = (ct.style & FEATPLOT_WS_DISABLED) == 0;
        c.controlId = ct.id;
        c.rect = ct.rect;
        c.control.kind = ct.kind;
        c.control.readOnly =
            ct.kind == FEATPLOT_CONTROL_EDIT && (ct.style & FEATPLOT_ES_READONLY) != 0;
        // Only the first default push button in template order becomes the dialog's default; later
        // ones keep their style but are not recorded.
        if (ct.kind == FEATPLOT_CONTROL_BUTTON &&
            button_kind(ct.style) == FEATPLOT_BS_DEFPUSHBUTTON && d.defaultButton == 0) {
            d.defaultButton = ct.id;
        }
        controls.push_back(std::move(c));
    }
    const FeatplotWindow dialog = new_window(r, std::move(d));
    for (Window& c : controls) {
        c.parent = dialog;
        const FeatplotWindow handle = new_window(r, std::move(c));
        // The dialog is looked up again for each control instead of a pointer kept across the
        // new_window calls; children are appended in template order, the order check_in_group
        // walks.
        r.find(dialog)->children.push_back(handle);
    }
    return dialog;
}

}  // namespace featplot_host

extern "C" {

// Returns 1 on success; a null module, or null templates with a positive count, gives 0 and
// changes nothing.
int featplot_host_register_templates(FeatplotInstance module,
                                     const FeatplotDialogTemplate* templates, int32_t count) {
    return guarded(0, [&] {
        // A count of 0 or less with null templates still succeeds and leaves an entry, possibly
        // empty, for the module.
        if (module == nullptr || (templates == nullptr && count > 0)) return 0;
        // All strings are copied out of the caller's arrays before the lock is taken, so the
        // caller may free them once this returns; null strings become empty.
        std::map<int32_t, featplot_host::DialogTemplate> copies;
        for (int32_t i = 0; i < count; ++i) {
            const FeatplotDialogTemplate& t = templates[i];
            featplot_host::DialogTemplate copy;
            copy.id = t.id;
            copy.caption = t.caption != nullptr ? t.caption : "";
            copy.style = t.style;
            copy.rect = t.rect;
            copy.fontName = t.font_name != nullptr ? t.font_name : "";
            copy.fontPointSize = t.font_point_size;
            for (int32_t c = 0; c < t.control_count; ++c) {
                const FeatplotControlTemplate& ct = t.controls[c];
                copy.controls.push_back(
                    {ct.id, ct.kind, ct.text != nullptr ? ct.text : "", ct.style, ct.rect});
            }
            // Two templates with the same id in one call: the later one wins.
            copies[t.id] = std::move(copy);
        }
        Registry& r = registry();
        std::lock_guard<std::mutex> guard(r.lock);
        auto& held = r.templates[module];
        // Merges into what the module already holds: new ids are added, equal ids replaced, other
        // ids kept.
        for (auto& entry : copies) held[entry.first] = std::move(entry.second);
        return 1;
    });
}

void featplot_host_release_module(FeatplotInstance module) {
    guarded(0, [&] {
        if (module == nullptr) return 0;
        // Handles are gathered under the lock and destroyed after it is released, because
        // destroying a window takes the lock itself.
        std::vector<FeatplotWindow> windows;
        {
            Registry& r = registry();
            std::lock_guard<std::mutex> guard(r.lock);
            // Removing the templates first means no new dialog of this module can be created while
            // its windows are being destroyed.
            r.templates.erase(module);
            for (const auto& entry : r.windows) {
                if (entry.second.module == module) windows.push_back(entry.first);
            }
        }
        if (!windows.empty()) {
            // Asks for the display without starting it, so releasing a module never loads one.
            if (const FeatplotDisplay* d = featplot_host::display(false)) {
                d->module_released(static_cast<int32_t>(windows.size()));
            }
        }
        // Destroying a window may destroy others of the list (those it owns); a handle
        // already gone is no window any more and is passed over.
        for (FeatplotWindow w : windows) featplot_host_destroy_window(w);
        return 0;
    });
}

// Returns the new dialog's handle, or 0 when creation fails or the dialog is destroyed during its
// initialisation.
FeatplotWindow featplot_host_create_dialog(int32_t template_id, FeatplotWindow owner,
                                           FeatplotWindowProc proc, void* context) {
    return guarded<FeatplotWindow>(0, [&]() -> FeatplotWindow {
        Registry& r = registry();
        FeatplotWindow dialog = 0;
        {
            std::lock_guard<std::mutex> guard(r.lock);
            // Only the creation runs under the lock; the lock is released before the display and
            // the dialog procedure are called, since both may call back into this layer.
            dialog = featplot_host::new_dialog(r, template_id, owner, proc, context);
        }
        if (dialog == 0) return 0;
        // Telling the display of the window may start the display on this call.
        featplot_host::display_created(dialog);
        // The procedure sees FEATPLOT_WM_INITDIALOG while the dialog is still hidden, and may end
        // or destroy it.
        featplot_host::send(dialog, FEATPLOT_WM_INITDIALOG, 0, 0);
        {
            std::lock_guard<std::mutex> guard(r.lock);
            Window* d = r.find(dialog);
            if (d == nullptr) return 0;  // its initialisation destroyed it
            // Shown when the template says so; a dialog ended during its initialisation stays
            // hidden.
            if ((d->style & FEATPLOT_WS_VISIBLE) != 0) d->visible = !d->ended;
        }
        featplot_host::display_changed(dialog);
        return dialog;
    });
}

// Returns 0 for an unknown handle and for windows not made from a template, so 0 cannot be told
// apart from a missing window.
int32_t featplot_host_dialog_template_id(FeatplotWindow dialog) {
    return guarded<int32_t>(0, [&]() -> int32_t {
        Registry& r = registry();
        std::lock_guard<std::mutex> guard(r.lock);
        const Window* d = r.find(dialog);
        return d != nullptr ? d->templateId : 0;
    });
}

// Returns 1 only for a template dialog whose template gave a rectangle, a font name or a point
// size; otherwise 0 with all outputs cleared.
int featplot_host_dialog_layout(FeatplotWindow dialog, FeatplotDialogRect* rect, char* font_name,
                                int32_t size, int32_t* point_size) {
    return guarded(0, [&] {
        // The outputs are cleared before any check so a caller reading them after a 0 result finds
        // zeros and an empty name.
        if (rect != nullptr) *rect = FeatplotDialogRect{};
        if (font_name != nullptr && size > 0) font_name[0] = '\0';
        if (point_size != nullptr) *point_size = 0;
        Registry& r = registry();
        std::lock_guard<std::mutex> guard(r.lock);
        const Window* d = r.find(dialog);
        if (d == nullptr || d->templateId == 0) return 0;
        // Example: a template whose rect is all zero, with no font name and point size 0, has no
        // layout and gives 0 here.
        if (!given(d->rect) && d->fontName.empty() && d->fontPointSize == 0) return 0;
        if (rect != nullptr) *rect = d->rect;
        featplot_host::copy_out(d->fontName, font_name, size);
        if (point_size != nullptr) *point_size = d->fontPointSize;
        return 1;
    });
}

// Returns 1 with the control's template rectangle; a window that is not a control, or whose
// rectangle was left out, gives 0 and a zeroed rect.
int featplot_host_control_rect(FeatplotWindow control, FeatplotDialogRect* rect) {
    return guarded(0, [&] {
        if (rect != nullptr) *rect = FeatplotDialogRect{};
        Registry& r = registry();
        std::lock_guard<std::mutex> guard(r.lock);
        const Window* w = r.find(control);
        if (w == nullptr || w->control.kind == 0 || !given(w->rect)) return 0;
        if (rect != nullptr) *rect = w->rect;
        return 1;
    });
}

// Marks a template dialog as ended with its result and hides it; the window itself stays until
// destroyed, so the result can still be read.
int featplot_host_end_dialog(FeatplotWindow dialog, intptr_t result) {
    const int ended = guarded(0, [&] {
        Registry& r = registry();
        std::lock_guard<std::mutex> guard(r.lock);
        Window* d = r.find(dialog);
        if (d == nullptr || d->templateId == 0) return 0;
        d->ended = true;
        d->result = result;
        d->visible = false;
        return 1;
    });
    // The display is told only after the lock is released, and only when the dialog really ended.
    if (ended) featplot_host::display_changed(dialog);
    return ended;
}

// Returns 1 and the result once the dialog has ended; an unknown or still running dialog gives 0
// and leaves the result untouched.
int featplot_host_dialog_ended(FeatplotWindow dialog, intptr_t* result) {
    return guarded(0, [&] {
        Registry& r = registry();
        std::lock_guard<std::mutex> guard(r.lock);
        const Window* d = r.find(dialog);
        if (d == nullptr || !d->ended) return 0;
        if (result != nullptr) *result = d->result;
        return 1;
    });
}

// Returns 1 when the message was handled for this dialog, 0 when it was not meant for the dialog
// or any window within it.
int featplot_host_is_dialog_message(FeatplotWindow dialog, const FeatplotMessage* message) {
    return guarded(0, [&] {
        if (message == nullptr || dialog == 0) return 0;
        if (!featplot_host::is_within(message->window, dialog)) return 0;
        if (message->message == FEATPLOT_WM_KEYDOWN &&
            (message->wparam == FEATPLOT_VK_RETURN || message->wparam == FEATPLOT_VK_ESCAPE)) {
            // Escape always gives FEATPLOT_IDCANCEL; Enter picks its command through
            // enter_command.
            int32_t id = FEATPLOT_IDCANCEL;
            if (message->wparam == FEATPLOT_VK_RETURN) {
                id = enter_command(dialog, message->window);
            }
            const FeatplotWindow button = featplot_host_dialog_item(dialog, id);
            // A disabled button gives no command; a missing one still does.
            if (button != 0 && !featplot_host_is_window_enabled(button)) return 1;
            // The id goes in the low 16 bits with a notification code of 0 above it, and the
            // button handle, or 0 when the dialog has no such button, rides in lparam; example: id
            // 1 gives wparam 1.
            featplot_host::send(dialog, FEATPLOT_WM_COMMAND,
                                static_cast<uint32_t>(id) & 0xFFFFu,  // BN_CLICKED is 0
                                static_cast<intptr_t>(button));
            return 1;
        }
        // Any other message for the dialog or its controls is delivered straight to its window by
        // send.
        featplot_host::send(message->window, message->message, message->wparam, message->lparam);
        return 1;
    });
}

// ---- the test header ------------------------------------------------------------------------

FeatplotWindow featplot_host_test_find_window(const char* class_name, const char* caption,
                                              FeatplotWindow owner) {
    // Matches only top-level windows; a null class name or caption matches any, and
    // FEATPLOT_ANY_WINDOW matches any owner, so the first match in creation order is returned, or
    // 0.
    return guarded<FeatplotWindow>(0, [&]() -> FeatplotWindow {
        Registry& r = registry();
        std::lock_guard<std::mutex> guard(r.lock);
        for (const auto& entry : r.windows) {  // in creation order: handles only grow
            const Window& w = entry.second;
            if (w.parent != 0) continue;
            if (class_name != nullptr && w.className != class_name) continue;
            if (caption != nullptr && w.text != caption) continue;
            if (owner != FEATPLOT_ANY_WINDOW && w.owner != owner) continue;
            return w.handle;
        }
        return 0;
    });
}

// Counts every window, controls included, so a dialog with three controls adds four.
int32_t featplot_host_test_window_count(void) {
    return guarded<int32_t>(0, [&] {
        Registry& r = registry();
        std::lock_guard<std::mutex> guard(r.lock);
        return static_cast<int32_t>(r.windows.size());
    });
}

// Returns 0 with a zeroed state for an unknown window; otherwise fills the fields and sets exists
// to 1.
int featplot_host_test_window_state(FeatplotWindow window, FeatplotWindowState* state) {
    return guarded(0, [&] {
        if (state == nullptr) return 0;
        *state = FeatplotWindowState{};
        Registry& r = registry();
        std::lock_guard<std::mutex> guard(r.lock);
        const Window* w = r.find(window);
        if (w == nullptr) return 0;
        state->exists = 1;
        state->visible = w->visible ? 1 : 0;
        state->enabled = w->enabled ? 1 : 0;
        state->owner = w->owner;
        state->parent = w->parent;
        state->template_id = w->templateId;
        state->control_id = w->controlId;
        state->dialog_ended = w->ended ? 1 : 0;
        state->dialog_result = w->result;
        return 1;
    });
}

// Fills the state of a control and returns 1; selection stays -1 unless a list or tree has one,
// and a window that is not a control gives 0.
int featplot_host_test_control_state(FeatplotWindow control, FeatplotControlState* state) {
    return guarded(0, [&] {
        if (state == nullptr) return 0;
        *state = FeatplotControlState{};
        state->selection = -1;
        Registry& r = registry();
        std::lock_guard<std::mutex> guard(r.lock);
        const Window* w = r.find(control);
        if (w == nullptr || w->control.kind == 0) return 0;
        const featplot_host::ControlState& c = w->control;
        state->kind = c.kind;
        state->style = w->style;
        state->check = c.check;
        state->read_only = c.readOnly ? 1 : 0;
        state->range_lower = c.lower;
        state->range_upper = c.upper;
        state->position = c.position;
        state->step = c.step;
        state->buddy = c.buddy;
        state->text_writes = c.textWrites;
        if (c.kind == FEATPLOT_CONTROL_LISTBOX) {
            state->selection = c.selection;
            state->item_count = static_cast<int32_t>(c.items.size());
        }
        if (c.kind == FEATPLOT_CONTROL_TREE) {
            // A tree's selection is reported as the selected item's handle, not an index.
            state->selection = c.selected != 0 ? static_cast<int32_t>(c.selected) : -1;
            state->item_count = static_cast<int32_t>(c.nodes.size());
        }
        return 1;
    });
}

// Returns FEATPLOT_USER_DONE, or the reason the user could not act, as found by user_can_act
// before the kind is checked.
int featplot_host_test_click(FeatplotWindow control) {
    return guarded(static_cast<int>(FEATPLOT_USER_NO_WINDOW), [&]() -> int {
        const int can = featplot_host::user_can_act(control);
        if (can != FEATPLOT_USER_DONE) return can;
        FeatplotWindow shown = control;
        {
            Registry& r = registry();
            std::lock_guard<std::mutex> guard(r.lock);
            Window* w = r.find(control);
            if (w == nullptr) return FEATPLOT_USER_NO_WINDOW;
            if (w->control.kind != FEATPLOT_CONTROL_BUTTON) return FEATPLOT_USER_WRONG_KIND;
            const uint32_t kind = button_kind(w->style);
            // An auto check box toggles between 0 and 1; a plain push button changes no state and
            // only sends the click notice.
            if (kind == FEATPLOT_BS_AUTOCHECKBOX) w->control.check = w->control.check ? 0 : 1;
            // A radio button's group is its dialog's to show again.
            if (kind == FEATPLOT_BS_AUTORADIOBUTTON) {
                check_in_group(r, *w);
                shown = w->parent;
            }
        }
        // The display update and the FEATPLOT_BN_CLICKED notice both run after the lock is
        // released, so the handler may call back into this layer.
        featplot_host::display_changed(shown);
        featplot_host::notify(control, FEATPLOT_BN_CLICKED);
        return FEATPLOT_USER_DONE;
    });
}

// The text goes through FEATPLOT_WM_SETTEXT, so the edit's own handling runs just as for any text
// set on it; read-only edits refuse with FEATPLOT_USER_READ_ONLY.
int featplot_host_test_type(FeatplotWindow edit, const char* text) {
    return guarded(static_cast<int>(FEATPLOT_USER_NO_WINDOW), [&]() -> int {
        const int can = featplot_host::user_can_act(edit);
        if (can != FEATPLOT_USER_DONE) return can;
        {
            Registry& r = registry();
            std::lock_guard<std::mutex> guard(r.lock);
            const Window* w = r.find(edit);
            if (w == nullptr) return FEATPLOT_USER_NO_WINDOW;
            if (w->control.kind != FEATPLOT_CONTROL_EDIT) return FEATPLOT_USER_WRONG_KIND;
            if (w->control.readOnly) return FEATPLOT_USER_READ_ONLY;
        }
        featplot_host::send(edit, FEATPLOT_WM_SETTEXT, 0, reinterpret_cast<intptr_t>(text));
        return FEATPLOT_USER_DONE;
    });
}

// Clicks the spin |steps| times up or down; steps of 0 clicks nothing and still returns
// FEATPLOT_USER_DONE.
int featplot_host_test_spin(FeatplotWindow spin, int32_t steps) {
    return guarded(static_cast<int>(FEATPLOT_USER_NO_WINDOW), [&]() -> int {
        const int can = featplot_host::user_can_act(spin);
        if (can != FEATPLOT_USER_DONE) return can;
        const int32_t step = steps < 0 ? -1 : 1;
        // Example: steps -3 gives step -1 and done runs 0, -1, -2, so three clicks downward.
        for (int32_t done = 0; done != steps; done += step) {
            // Each step is a click of its own: none once a notice took the control from the
            // user (hid or disabled it or its dialog, or destroyed it).
            if (done != 0 && featplot_host::user_can_act(spin) != FEATPLOT_USER_DONE) break;
            // The notice is filled under the lock from the current position, so each click starts
            // from where the last one left the spin.
            FeatplotUpDownNotice notice{};
            FeatplotWindow parent = 0;
            {
                Registry& r = registry();
                std::lock_guard<std::mutex> guard(r.lock);
                const Window* w = r.find(spin);
                if (w == nullptr) return FEATPLOT_USER_NO_WINDOW;
                if (w->control.kind != FEATPLOT_CONTROL_SPIN) return FEATPLOT_USER_WRONG_KIND;
                parent = w->parent;
                notice.header = {spin, static_cast<uintptr_t>(w->controlId), FEATPLOT_UDN_DELTAPOS};
                notice.position = w->control.position;
                notice.delta = step;
            }
            // The notice comes also at an end of the range; the position then stays.
            const intptr_t refused =
                parent != 0 ? featplot_host::send(parent, FEATPLOT_WM_NOTIFY, notice.header.id_from,
                                                  reinterpret_cast<intptr_t>(&notice))
                            : 0;
            // A nonzero answer from the parent refuses this click and drops the clicks still left.
            if (refused != 0) break;
            // The parent may change position or delta in the notice; their values after the call
            // decide the new position, added in 64 bits so the sum cannot overflow before the
            // cast.
            featplot_host::set_spin_position(
                spin, static_cast<int32_t>(static_cast<int64_t>(notice.position) + notice.delta));
        }
        return FEATPLOT_USER_DONE;
    });
}

namespace {

// The user's click on a list item or a tree item; double adds the list's double click.
int select_item(FeatplotWindow control, intptr_t item, bool twice) {
    // Returns FEATPLOT_USER_DONE, the reason the user could not act, FEATPLOT_USER_NO_WINDOW for
    // an unknown item, or FEATPLOT_USER_WRONG_KIND.
    const int can = featplot_host::user_can_act(control);
    if (can != FEATPLOT_USER_DONE) return can;
    bool notifyList = false;
    FeatplotTreeNotice notice{};
    FeatplotWindow parent = 0;
    {
        Registry& r = registry();
        std::lock_guard<std::mutex> guard(r.lock);
        Window* w = r.find(control);
        if (w == nullptr) return FEATPLOT_USER_NO_WINDOW;
        featplot_host::ControlState& c = w->control;
        if (c.kind == FEATPLOT_CONTROL_LISTBOX) {
            // List items are addressed by index; an index outside [0, item count) counts as no
            // window.
            if (item < 0 || item >= static_cast<intptr_t>(c.items.size())) {
                return FEATPLOT_USER_NO_WINDOW;
            }
            // The list's selection is set even when it is already that item; the notice follows
            // only for lists with FEATPLOT_LBS_NOTIFY.
            c.selection = static_cast<int32_t>(item);
            notifyList = (w->style & FEATPLOT_LBS_NOTIFY) != 0;
        } else if (c.kind == FEATPLOT_CONTROL_TREE && !twice) {
            const uintptr_t handle = static_cast<uintptr_t>(item);
            auto node = c.nodes.find(handle);
            if (node == c.nodes.end()) return FEATPLOT_USER_NO_WINDOW;
            if (c.selected == handle) return FEATPLOT_USER_DONE;  // no change, no notice
            notice.header = {control, static_cast<uintptr_t>(w->controlId),
                             FEATPLOT_TVN_SELCHANGED};
            notice.action = 1;                        // by the mouse
            const uint32_t mask = 0x0010u | 0x0004u;  // handle and data are filled
            // The old item is filled only when something was selected before; otherwise it stays
            // zeroed in the notice.
            if (c.selected != 0) {
                notice.old_item.mask = mask;
                notice.old_item.item = c.selected;
                notice.old_item.data = static_cast<intptr_t>(c.nodes[c.selected].data);
            }
            notice.new_item.mask = mask;
            notice.new_item.item = handle;
            notice.new_item.data = static_cast<intptr_t>(node->second.data);
            c.selected = handle;
            // Only the tree branch sets the parent, so lists never get a FEATPLOT_WM_NOTIFY from
            // here.
            parent = w->parent;
        } else {
            return FEATPLOT_USER_WRONG_KIND;
        }
    }
    // Notices go out after the lock is released, in order: redraw, list notices, then the tree
    // notice.
    featplot_host::display_changed(control);
    if (notifyList) {
        featplot_host::notify(control, FEATPLOT_LBN_SELCHANGE);
        // The second click lands only where the first one left the list to the user.
        if (twice && featplot_host::user_can_act(control) == FEATPLOT_USER_DONE) {
            featplot_host::notify(control, FEATPLOT_LBN_DBLCLK);
        }
    }
    if (parent != 0) {
        featplot_host::send(parent, FEATPLOT_WM_NOTIFY, notice.header.id_from,
                            reinterpret_cast<intptr_t>(&notice));
    }
    return FEATPLOT_USER_DONE;
}

}  // namespace

// Selects a list item by index or a tree item by handle, as a single click.
int featplot_host_test_select(FeatplotWindow control, intptr_t item) {
    return guarded(static_cast<int>(FEATPLOT_USER_NO_WINDOW),
                   [&]() -> int { return select_item(control, item, false); });
}

// A double click applies only to lists; the index widens to the item type select_item takes.
int featplot_host_test_double_click(FeatplotWindow list, int32_t index) {
    return guarded(static_cast<int>(FEATPLOT_USER_NO_WINDOW),
                   [&]() -> int { return select_item(list, index, true); });
}

// Returns a list item's index or a tree item's handle, for the first item whose text equals text;
// a null text matches an empty item.
intptr_t featplot_host_test_find_item(FeatplotWindow control, const char* text) {
    return guarded<intptr_t>(-1, [&]() -> intptr_t {
        const std::string wanted = text != nullptr ? text : "";
        Registry& r = registry();
        std::lock_guard<std::mutex> guard(r.lock);
        const Window* w = r.find(control);
        // An unknown window and a list without a match both give -1.
        if (w == nullptr) return -1;
        const featplot_host::ControlState& c = w->control;
        if (c.kind == FEATPLOT_CONTROL_LISTBOX) {
            for (size_t i = 0; i < c.items.size(); ++i) {
                if (c.items[i].text == wanted) return static_cast<intptr_t>(i);
            }
            return -1;
        }
        if (c.kind != FEATPLOT_CONTROL_TREE) return -1;
        // Depth first, as the items stand on the screen.
        std::vector<uintptr_t> pending(c.roots.rbegin(), c.roots.rend());
        while (!pending.empty()) {
            const uintptr_t item = pending.back();
            pending.pop_back();
            const featplot_host::TreeNode& node = c.nodes.at(item);
            if (node.text == wanted) return static_cast<intptr_t>(item);
            pending.insert(pending.end(), node.children.rbegin(), node.children.rend());
        }
        // A tree with no matching item gives 0, which no selected tree item has, as select_item
        // and the control state treat 0 as no item.
        return 0;
    });
}

// The key is posted rather than sent, so it reaches the window through the message queue like a
// real key press.
int featplot_host_test_press_key(FeatplotWindow window, uint32_t key) {
    return guarded(static_cast<int>(FEATPLOT_USER_NO_WINDOW), [&]() -> int {
        const int can = featplot_host::user_can_act(window);
        if (can != FEATPLOT_USER_DONE) return can;
        featplot_host_post_message(window, FEATPLOT_WM_KEYDOWN, key, 0);
        return FEATPLOT_USER_DONE;
    });
}

// Makes the next count dialog creations fail; a negative count is taken as 0 and ends any failures
// still pending.
void featplot_host_test_fail_dialog_creations(int32_t count) {
    guarded(0, [&] {
        Registry& r = registry();
        std::lock_guard<std::mutex> guard(r.lock);
        r.failingCreations = std::max<int32_t>(count, 0);
        return 0;
    });
}

}  // extern "C"
