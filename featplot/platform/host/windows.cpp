// Windows, messages, queues and the built-in controls.
#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <exception>

#include "platform/ascii_case.h"
#include "platform/featplot_host.h"
#include "platform/featplot_host_test.h"
#include "platform/host/registry.h"
#include "utf8_cut.h"

namespace featplot_host {

namespace {

// The one registry of windows, posted-message queues and handle counters that every function here
// reaches through registry() and guards with its lock.
LayerState<Registry> g_registry;

// After every library that links the layer has run its own unload.
__attribute__((destructor)) void release_registry() {
    g_registry.release();
}

}  // namespace

Registry& registry() {
    return g_registry.get();
}

// The answer is the text's full byte length whatever was copied, so a caller can pass a null
// buffer or zero size first to learn how large a buffer to supply.
int32_t copy_out(const std::string& text, char* buffer, int32_t size) {
    if (buffer != nullptr && size > 0) {
        console::utf8_copy(buffer, static_cast<size_t>(size), text);
    }
    return static_cast<int32_t>(text.size());
}

namespace {

// The notice code goes in the high 16 bits and the control id in the low 16. For example, id 1100
// (0x44C) with code 1 gives 0x0001044C, and any id above 16 bits loses its upper bits.
uintptr_t command_wparam(int32_t id, uint32_t code) {
    return (static_cast<uintptr_t>(code & 0xFFFFu) << 16) | (static_cast<uint32_t>(id) & 0xFFFFu);
}

// Sends FEATPLOT_WM_COMMAND with the notice to the control's dialog.
void notify_parent(FeatplotWindow control, uint32_t code) {
    // Parent and id are copied under the lock and the lock is released before sending, because the
    // parent's procedure may call back into the registry. A top-level control (parent 0) notifies
    // no one.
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

// A reversed range is swapped first, so lower 100 and upper 0 still clamp 150 to 100 and -5 to 0.
int32_t clamp_to(int32_t value, int32_t lower, int32_t upper) {
    if (upper < lower) std::swap(lower, upper);
    return std::min(std::max(value, lower), upper);
}

// The progress bar's messages; answers through *answer.
bool progress_message(ControlState& bar, uint32_t message, uintptr_t wparam, intptr_t lparam,
                      intptr_t* answer) {
    // Taken before any change, so SETPOS, DELTAPOS and STEPIT answer the position the bar had
    // before the message.
    const int32_t previous = bar.position;
    switch (message) {
    // The old range is answered, and the new one is read from lparam with the lower end in the low
    // word and the upper end in the high word, each from 0 to 65535. For example, 0x00640000 sets
    // 0..100, and the current position is clamped into it.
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
    // A nonzero wparam asks for the lower end and zero asks for the upper end.
    case FEATPLOT_PBM_GETRANGE:
        *answer = wparam != 0 ? bar.lower : bar.upper;
        return true;
    case FEATPLOT_PBM_SETPOS:
        bar.position = clamp_to(static_cast<int32_t>(wparam), bar.lower, bar.upper);
        *answer = previous;
        return true;
    case FEATPLOT_PBM_DELTAPOS:
        // wparam is read as a signed 32-bit delta, so a negative value moves the bar down before
        // the clamp.
        bar.position = clamp_to(bar.position + static_cast<int32_t>(wparam), bar.lower, bar.upper);
        *answer = previous;
        return true;
    // The old step is answered before the new one replaces it.
    case FEATPLOT_PBM_SETSTEP:
        *answer = bar.step;
        bar.step = static_cast<int32_t>(wparam);
        return true;
    // The sum is formed in 64 bits, so position plus step cannot overflow. For example, with range
    // 0..100, position 95 and step 10, next is 105, which lies past 100, so the bar restarts at 0.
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

// A null lparam stands for the empty string, so list and tree text never come from a null pointer.
const char* text_arg(intptr_t lparam) {
    return lparam != 0 ? reinterpret_cast<const char*>(lparam) : "";
}

// Searches the list after index start (-1: from the first item), wrapping round to the top.
intptr_t find_in_list(const ControlState& list, uintptr_t wparam, intptr_t lparam, bool exact) {
    // The start index is read through int32_t, so a wparam of -1 passed as unsigned still means
    // -1. Any start outside -1..n-1 falls back to -1. The loop visits each item once: with four
    // items and start 2 the order is 3, 0, 1, 2. An empty list answers LB_ERR without dividing by
    // zero because the loop never runs.
    const std::string wanted = text_arg(lparam);
    const int64_t n = static_cast<int64_t>(list.items.size());
    int64_t start = static_cast<int32_t>(wparam);
    if (start < -1 || start >= n) start = -1;
    for (int64_t k = 0; k < n; ++k) {
        const int64_t i = (start + 1 + k) % n;
        const std::string& text = list.items[static_cast<size_t>(i)].text;
        // Letters compared without case by ASCII rules, so that a list finds the same item
        // whatever locale the host runs in.
        if (exact ? featplot_platform::equal_without_case(text, wanted)
                  : featplot_platform::starts_without_case(text, wanted)) {
            return static_cast<intptr_t>(i);
        }
    }
    return FEATPLOT_LB_ERR;
}

// Inserts at index (-1: the end), keeping the selected item selected; answers the index.
intptr_t insert_list_item(ControlState& list, int64_t index, ListItem item) {
    const int64_t n = static_cast<int64_t>(list.items.size());
    if (index == -1) index = n;
    if (index < 0 || index > n) return FEATPLOT_LB_ERR;
    list.items.insert(list.items.begin() + index, std::move(item));
    if (list.selection >= index) ++list.selection;
    return static_cast<intptr_t>(index);
}

bool list_message(ControlState& list, const Window& w, uint32_t message, uintptr_t wparam,
                  intptr_t lparam, intptr_t* answer) {
    // The index is the low 32 bits of wparam read as signed, and valid means it names an existing
    // item.
    const int64_t n = static_cast<int64_t>(list.items.size());
    const int64_t index = static_cast<int32_t>(wparam);
    const bool valid = index >= 0 && index < n;
    switch (message) {
    case FEATPLOT_LB_ADDSTRING: {
        ListItem item{text_arg(lparam), 0};
        int64_t at = -1;
        // upper_bound with the case-free comparison places the new item after every equal one. For
        // example, adding "banana" to "apple", "Banana" puts it at index 2.
        if ((w.style & FEATPLOT_LBS_SORT) != 0) {
            // After the items that sort before it or equal to it, in the same order in every
            // locale.
            at = std::upper_bound(list.items.begin(), list.items.end(), item,
                                  [](const ListItem& a, const ListItem& b) {
                                      return featplot_platform::compare_without_case(a.text,
                                                                                     b.text) < 0;
                                  }) -
                 list.items.begin();
        }
        *answer = insert_list_item(list, at, std::move(item));
        return true;
    }
    case FEATPLOT_LB_INSERTSTRING:
        *answer = insert_list_item(list, index, ListItem{text_arg(lparam), 0});
        return true;
    // An out-of-range index answers LB_ERR and leaves the list as it was.
    case FEATPLOT_LB_DELETESTRING:
        if (!valid) {
            *answer = FEATPLOT_LB_ERR;
            return true;
        }
        list.items.erase(list.items.begin() + index);
        // Deleting the selected item clears the selection, and deleting one before it shifts the
        // selection up so it still names the same item. The answer is the count that remains.
        if (list.selection == index) {
            list.selection = -1;
        } else if (list.selection > index) {
            --list.selection;
        }
        *answer = static_cast<intptr_t>(list.items.size());
        return true;
    case FEATPLOT_LB_RESETCONTENT:
        list.items.clear();
        list.selection = -1;
        *answer = 0;
        return true;
    // -1 clears the selection but still answers LB_ERR, since -1 is not a valid index. Any other
    // out-of-range index leaves the selection unchanged.
    case FEATPLOT_LB_SETCURSEL:
        if (index == -1) list.selection = -1;
        if (valid) list.selection = static_cast<int32_t>(index);
        *answer = valid ? static_cast<intptr_t>(index) : FEATPLOT_LB_ERR;
        return true;
    case FEATPLOT_LB_GETCURSEL:
        *answer = list.selection;
        return true;
    // The text and its terminator are copied with no size check, so the caller must supply at
    // least GETTEXTLEN + 1 bytes.
    case FEATPLOT_LB_GETTEXT: {
        char* buffer = reinterpret_cast<char*>(lparam);
        if (!valid || buffer == nullptr) {
            *answer = FEATPLOT_LB_ERR;
            return true;
        }
        const std::string& text = list.items[static_cast<size_t>(index)].text;
        std::memcpy(buffer, text.c_str(), text.size() + 1);
        *answer = static_cast<intptr_t>(text.size());
        return true;
    }
    case FEATPLOT_LB_GETTEXTLEN:
        *answer = valid ? static_cast<intptr_t>(list.items[static_cast<size_t>(index)].text.size())
                        : FEATPLOT_LB_ERR;
        return true;
    case FEATPLOT_LB_GETCOUNT:
        *answer = static_cast<intptr_t>(n);
        return true;
    // A prefix search from after wparam that selects the item it finds. When nothing matches, the
    // selection stays as it was and the answer is LB_ERR.
    case FEATPLOT_LB_SELECTSTRING:
        *answer = find_in_list(list, wparam, lparam, false);
        if (*answer != FEATPLOT_LB_ERR) list.selection = static_cast<int32_t>(*answer);
        return true;
    case FEATPLOT_LB_FINDSTRING:
    case FEATPLOT_LB_FINDSTRINGEXACT:
        *answer = find_in_list(list, wparam, lparam, message == FEATPLOT_LB_FINDSTRINGEXACT);
        return true;
    // Item data is the lparam stored by SETITEMDATA, or 0 for an item added with ADDSTRING or
    // INSERTSTRING.
    case FEATPLOT_LB_GETITEMDATA:
        *answer = valid ? static_cast<intptr_t>(list.items[static_cast<size_t>(index)].data)
                        : FEATPLOT_LB_ERR;
        return true;
    case FEATPLOT_LB_SETITEMDATA:
        if (valid) list.items[static_cast<size_t>(index)].data = static_cast<uintptr_t>(lparam);
        *answer = valid ? 0 : FEATPLOT_LB_ERR;
        return true;
    default:
        return false;
    }
}

// Both 0 and TVI_ROOT stand for the top level of a tree.
bool is_root_item(uintptr_t item) {
    return item == 0 || item == FEATPLOT_TVI_ROOT;
}

// The list of siblings the item sits in (the roots or its parent's children).
std::vector<uintptr_t>* siblings_of(ControlState& tree, uintptr_t item) {
    auto node = tree.nodes.find(item);
    if (node == tree.nodes.end()) return nullptr;
    if (node->second.parent == 0) return &tree.roots;
    return &tree.nodes[node->second.parent].children;
}

// Children are copied before recursing because each recursive call erases that child from this
// node's children vector, which would break iteration over the original. Descendants go first,
// then the item leaves its sibling list, clears the selection if it held it, and is erased.
void delete_tree_item(ControlState& tree, uintptr_t item) {
    auto node = tree.nodes.find(item);
    if (node == tree.nodes.end()) return;
    const std::vector<uintptr_t> children = node->second.children;
    for (uintptr_t c : children) delete_tree_item(tree, c);
    if (std::vector<uintptr_t>* siblings = siblings_of(tree, item)) {
        siblings->erase(std::remove(siblings->begin(), siblings->end(), item), siblings->end());
    }
    if (tree.selected == item) tree.selected = 0;
    tree.nodes.erase(item);
}

// Most messages name the item in lparam. The answer starts at 0, so every rejected case below
// answers 0 unless it sets something else.
bool tree_message(Registry& r, ControlState& tree, uint32_t message, uintptr_t wparam,
                  intptr_t lparam, intptr_t* answer) {
    const uintptr_t item = static_cast<uintptr_t>(lparam);
    auto node = tree.nodes.find(item);
    const bool known = node != tree.nodes.end();
    *answer = 0;
    switch (message) {
    // A null request, an unknown parent or an unknown insert_after sibling inserts nothing and
    // answers 0. FIRST inserts at the front, LAST at the end, and any other value inserts right
    // after that sibling.
    case FEATPLOT_TVM_INSERTITEM: {
        const FeatplotTreeInsert* insert = reinterpret_cast<const FeatplotTreeInsert*>(lparam);
        if (insert == nullptr) return true;
        const uintptr_t parent = is_root_item(insert->parent) ? 0 : insert->parent;
        if (parent != 0 && tree.nodes.count(parent) == 0) return true;
        std::vector<uintptr_t>& siblings = parent == 0 ? tree.roots : tree.nodes[parent].children;
        auto at = siblings.end();
        if (insert->insert_after == FEATPLOT_TVI_FIRST) {
            at = siblings.begin();
        } else if (insert->insert_after != FEATPLOT_TVI_LAST) {
            auto after = std::find(siblings.begin(), siblings.end(), insert->insert_after);
            if (after == siblings.end()) return true;
            at = after + 1;
        }
        // Handles come from one registry-wide counter, so items in different trees never share a
        // handle.
        const uintptr_t handle = r.nextTreeItem++;
        siblings.insert(at, handle);
        tree.nodes[handle] =
            TreeNode{parent, text_arg(reinterpret_cast<intptr_t>(insert->text)), insert->data, {}};
        *answer = static_cast<intptr_t>(handle);
        return true;
    }
    // The root (0 or TVI_ROOT) empties the whole tree. An unknown item answers 0.
    case FEATPLOT_TVM_DELETEITEM:
        if (is_root_item(item)) {
            tree.nodes.clear();
            tree.roots.clear();
            tree.selected = 0;
            *answer = 1;
        } else if (known) {
            delete_tree_item(tree, item);
            *answer = 1;
        }
        return true;
    case FEATPLOT_TVM_GETCOUNT:
        *answer = static_cast<intptr_t>(tree.nodes.size());
        return true;
    // wparam picks the relation to the item in lparam. A missing neighbour or an unknown relation
    // answers 0.
    case FEATPLOT_TVM_GETNEXTITEM: {
        const std::vector<uintptr_t>* list = nullptr;
        switch (wparam) {
        case FEATPLOT_TVGN_ROOT:
            if (!tree.roots.empty()) *answer = static_cast<intptr_t>(tree.roots.front());
            return true;
        case FEATPLOT_TVGN_CARET:
            *answer = static_cast<intptr_t>(tree.selected);
            return true;
        case FEATPLOT_TVGN_PARENT:
            if (known) *answer = static_cast<intptr_t>(node->second.parent);
            return true;
        case FEATPLOT_TVGN_CHILD:
            // The root's children are the top-level items, and an unknown item has none.
            list = is_root_item(item) ? &tree.roots : (known ? &node->second.children : nullptr);
            if (list != nullptr && !list->empty()) *answer = static_cast<intptr_t>(list->front());
            return true;
        case FEATPLOT_TVGN_NEXT:
        case FEATPLOT_TVGN_PREVIOUS: {
            list = known ? siblings_of(tree, item) : nullptr;
            if (list == nullptr) return true;
            auto at = std::find(list->begin(), list->end(), item);
            if (wparam == FEATPLOT_TVGN_NEXT && at + 1 < list->end()) {
                *answer = static_cast<intptr_t>(*(at + 1));
            }
            if (wparam == FEATPLOT_TVGN_PREVIOUS && at != list->begin()) {
                *answer = static_cast<intptr_t>(*(at - 1));
            }
            return true;
        }
        default:
            return true;
        }
    }
    // Only the caret relation is accepted. Item 0 clears the selection and still answers 1.
    case FEATPLOT_TVM_SELECTITEM:
        if (wparam == FEATPLOT_TVGN_CARET && (item == 0 || known)) {
            tree.selected = item;
            *answer = 1;
        }
        return true;
    // Unlike most tree messages, the item comes in wparam and lparam points to the output buffer.
    // An unknown item answers -1, and a null buffer only measures the text.
    case FEATPLOT_TVM_GETITEMTEXT: {
        auto textNode = tree.nodes.find(wparam);
        const FeatplotTextBuffer* out = reinterpret_cast<const FeatplotTextBuffer*>(lparam);
        if (textNode == tree.nodes.end()) {
            *answer = -1;
            return true;
        }
        const std::string& text = textNode->second.text;
        *answer = out != nullptr ? copy_out(text, out->buffer, out->size)
                                 : static_cast<intptr_t>(text.size());
        return true;
    }
    case FEATPLOT_TVM_GETITEMDATA:
        if (known) *answer = static_cast<intptr_t>(node->second.data);
        return true;
    // The item is in wparam and the data in lparam, whereas GETITEMDATA takes the item in lparam.
    case FEATPLOT_TVM_SETITEMDATA: {
        auto dataNode = tree.nodes.find(wparam);
        if (dataNode != tree.nodes.end()) {
            dataNode->second.data = static_cast<uintptr_t>(lparam);
            *answer = 1;
        }
        return true;
    }
    default:
        return false;
    }
}

// Sign-extends the low 16 bits, so 0xFFFF gives -1 and 0x0064 gives 100.
int32_t low_short(uint32_t value) {
    return static_cast<int16_t>(static_cast<uint16_t>(value & 0xFFFFu));
}

// GETRANGE packs the upper end in the low word and the lower end in the high word, the opposite
// order from the progress bar. GETPOS answers only the low 16 bits. SETBUDDY answers the previous
// buddy.
bool spin_message(ControlState& spin, uint32_t message, uintptr_t wparam, intptr_t,
                  intptr_t* answer) {
    switch (message) {
    case FEATPLOT_UDM_GETRANGE:
        *answer = static_cast<intptr_t>((static_cast<uint32_t>(spin.upper) & 0xFFFFu) |
                                        ((static_cast<uint32_t>(spin.lower) & 0xFFFFu) << 16));
        return true;
    case FEATPLOT_UDM_GETPOS:
        *answer = static_cast<intptr_t>(static_cast<uint32_t>(spin.position) & 0xFFFFu);
        return true;
    case FEATPLOT_UDM_SETBUDDY:
        *answer = static_cast<intptr_t>(spin.buddy);
        spin.buddy = static_cast<FeatplotWindow>(wparam);
        return true;
    case FEATPLOT_UDM_GETBUDDY:
        *answer = static_cast<intptr_t>(spin.buddy);
        return true;
    default:
        return false;
    }
}

// Answers 0 for an unknown window, which matches no control kind handled below.
int32_t control_kind(Registry& r, FeatplotWindow window) {
    std::lock_guard<std::mutex> guard(r.lock);
    const Window* w = r.find(window);
    return w != nullptr ? w->control.kind : 0;
}

// The control messages that change what a display shows of the control.
bool changes_what_is_shown(uint32_t message) {
    // Only messages routed through control_message are listed. SETTEXT and the spin's position
    // messages call display_changed on their own path.
    switch (message) {
    case FEATPLOT_BM_SETCHECK:
    case FEATPLOT_EM_SETREADONLY:
    case FEATPLOT_PBM_SETRANGE:
    case FEATPLOT_PBM_SETPOS:
    case FEATPLOT_PBM_DELTAPOS:
    case FEATPLOT_PBM_STEPIT:
    case FEATPLOT_LB_ADDSTRING:
    case FEATPLOT_LB_INSERTSTRING:
    case FEATPLOT_LB_DELETESTRING:
    case FEATPLOT_LB_RESETCONTENT:
    case FEATPLOT_LB_SETCURSEL:
    case FEATPLOT_LB_SELECTSTRING:
    case FEATPLOT_TVM_INSERTITEM:
    case FEATPLOT_TVM_DELETEITEM:
    case FEATPLOT_TVM_SELECTITEM:
        return true;
    default:
        return false;
    }
}

intptr_t control_message(Registry& r, FeatplotWindow window, uint32_t message, uintptr_t wparam,
                         intptr_t lparam);

// Spin SETPOS and SETRANGE are handled before the switch because they end in set_spin_position,
// which sends SETTEXT to the buddy and so must run without the lock. SETPOS answers the old
// position and takes the new one from lparam's low word, signed. SETRANGE keeps the position, and
// set_spin_position then clamps it into the new range: setting 0..10 with position 15 leaves 10.
intptr_t default_proc(FeatplotWindow window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    Registry& r = registry();
    if ((message == FEATPLOT_UDM_SETPOS || message == FEATPLOT_UDM_SETRANGE) &&
        control_kind(r, window) == FEATPLOT_CONTROL_SPIN) {
        // Both may move the position, which the buddy then shows (outside the lock).
        int32_t position = 0;
        intptr_t answer = 0;
        {
            std::lock_guard<std::mutex> guard(r.lock);
            Window* w = r.find(window);
            if (w == nullptr) return 0;
            ControlState& c = w->control;
            position = c.position;
            if (message == FEATPLOT_UDM_SETPOS) {
                answer = c.position;
                position = low_short(static_cast<uint32_t>(lparam));
            } else {
                // The low word of lparam is the upper end and the high word is the lower end.
                const uint32_t packed = static_cast<uint32_t>(lparam);
                c.upper = low_short(packed);
                c.lower = low_short(packed >> 16);
            }
        }
        set_spin_position(window, position);
        return answer;
    }
    switch (message) {
    // changedEdit is decided before the assignment, so setting an edit to the text it already has
    // sends no EN_CHANGE, while textWrites counts every write. The display update and the notice
    // both run after the lock is released.
    case FEATPLOT_WM_SETTEXT: {
        const std::string text = lparam != 0 ? reinterpret_cast<const char*>(lparam) : "";
        bool changedEdit = false;
        {
            std::lock_guard<std::mutex> guard(r.lock);
            Window* w = r.find(window);
            if (w == nullptr) return 0;
            changedEdit = w->control.kind == FEATPLOT_CONTROL_EDIT && w->text != text;
            w->text = text;
            ++w->control.textWrites;
        }
        display_changed(window);
        // An edit reports every change of its text, also one a program makes.
        if (changedEdit) notify_parent(window, FEATPLOT_EN_CHANGE);
        return 1;
    }
    // wparam is the buffer's size in bytes. A size of 0 or a null buffer copies nothing and
    // answers 0.
    case FEATPLOT_WM_GETTEXT: {
        std::lock_guard<std::mutex> guard(r.lock);
        const Window* w = r.find(window);
        char* buffer = reinterpret_cast<char*>(lparam);
        if (w == nullptr || buffer == nullptr || wparam == 0) return 0;
        return static_cast<intptr_t>(console::utf8_copy(buffer, wparam, w->text));
    }
    case FEATPLOT_WM_GETTEXTLENGTH: {
        std::lock_guard<std::mutex> guard(r.lock);
        const Window* w = r.find(window);
        return w == nullptr ? 0 : static_cast<intptr_t>(w->text.size());
    }
    // A window made from a dialog template has a nonzero templateId.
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
    // Messages outside the cases above go to the control's kind, and the display is told
    // afterwards, outside the lock.
    const intptr_t answer = control_message(r, window, message, wparam, lparam);
    if (changes_what_is_shown(message)) display_changed(window);
    return answer;
}

// The whole handling runs under the registry lock, so the progress, list, spin and tree handlers
// must not send messages or take the lock again. A message that does not belong to the control's
// kind answers 0.
intptr_t control_message(Registry& r, FeatplotWindow window, uint32_t message, uintptr_t wparam,
                         intptr_t lparam) {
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
    case FEATPLOT_CONTROL_SPIN:
        if (spin_message(c, message, wparam, lparam, &answer)) return answer;
        break;
    case FEATPLOT_CONTROL_LISTBOX:
        if (list_message(c, *w, message, wparam, lparam, &answer)) return answer;
        break;
    case FEATPLOT_CONTROL_TREE:
        if (tree_message(r, c, message, wparam, lparam, &answer)) return answer;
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
    // The procedure and context are copied out under the lock and the procedure is called without
    // it, because a procedure may call any host function, including ones that take the lock. A
    // window without a procedure gets the built-in handling.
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
    if (proc == nullptr) return default_proc(window, message, wparam, lparam);
    // An exception of a procedure stops here; a modal run it happened in ends with -1.
    try {
        return proc(window, message, wparam, lparam, context);
    } catch (const std::exception& e) {
        handler_failed(window, e.what());
    } catch (...) {
        handler_failed(window, "an exception of unknown type");
    }
    return 0;
}

// The position is clamped into the current range, and the buddy hears of it only with the
// SETBUDDYINT style. For example, with range 0..10, position 12 becomes 10 and the buddy's text
// becomes "10". The buddy's text is set after the lock is released.
void set_spin_position(FeatplotWindow spin, int32_t position) {
    FeatplotWindow buddy = 0;
    {
        Registry& r = registry();
        std::lock_guard<std::mutex> guard(r.lock);
        Window* w = r.find(spin);
        if (w == nullptr || w->control.kind != FEATPLOT_CONTROL_SPIN) return;
        ControlState& c = w->control;
        c.position = clamp_to(position, c.lower, c.upper);
        position = c.position;
        if ((w->style & FEATPLOT_UDS_SETBUDDYINT) != 0) buddy = c.buddy;
    }
    display_changed(spin);
    if (buddy != 0) {
        const std::string text = std::to_string(position);
        send(buddy, FEATPLOT_WM_SETTEXT, 0, reinterpret_cast<intptr_t>(text.c_str()));
    }
}

// The caller holds the lock. The window records the creating thread, so messages posted to it
// queue there, and the module that holds its procedure.
FeatplotWindow new_window(Registry& r, Window w) {
    w.handle = r.nextHandle++;
    w.thread = std::this_thread::get_id();
    if (w.proc != nullptr) w.module = featplot_host_module_of(reinterpret_cast<void*>(w.proc));
    // The handle is copied before w is moved into the map.
    const FeatplotWindow handle = w.handle;
    r.windows.emplace(handle, std::move(w));
    return handle;
}

// Whether the user could act on the window now: it and every window it sits in are visible
// and enabled.
int user_can_act(FeatplotWindow window) {
    // Visibility is checked over the whole parent chain before enablement, so a window that is
    // both hidden and disabled, or inside a hidden one, reports HIDDEN.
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
    const FeatplotWindow window = guarded<FeatplotWindow>(0, [&]() -> FeatplotWindow {
        if (spec == nullptr) return 0;
        Registry& r = registry();
        std::lock_guard<std::mutex> guard(r.lock);
        // A nonzero owner must be a live window; otherwise nothing is created and the answer is 0.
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
    // The display learns of the window only after it succeeds and the lock is released.
    if (window != 0) featplot_host::display_created(window);
    return window;
}

int featplot_host_destroy_window(FeatplotWindow window) {
    // The steps run in a fixed order. The window is marked so a re-entrant call answers 1, and its
    // top-level owned windows are collected. The owner is enabled again and the owned windows are
    // destroyed. The window gets DESTROY, then its children are destroyed and it gets NCDESTROY.
    // Finally it is unlinked from its parent, erased, dropped as the main window and removed from
    // every queue, and the display is told.
    return guarded(0, [&]() -> int {
        Registry& r = registry();
        std::vector<FeatplotWindow> owned;
        {
            std::lock_guard<std::mutex> guard(r.lock);
            Window* w = r.find(window);
            if (w == nullptr) return 0;
            if (w->destroying) return 1;  // already on its way out (called from its handler)
            w->destroying = true;
            // Only top-level owned windows (parent 0) are collected here; child controls are
            // handled through the children list after DESTROY.
            for (const auto& entry : r.windows) {
                if (entry.second.owner == window && entry.second.parent == 0) {
                    owned.push_back(entry.first);
                }
            }
        }
        // A modal dialog that goes while its run is up gives its owner back first, as the run's
        // end would.
        featplot_host::enable_disabled_owner(window);
        for (FeatplotWindow o : owned) featplot_host_destroy_window(o);
        // Each send is wrapped on its own, so a failing DESTROY handler does not skip the
        // children, NCDESTROY or the removal.
        guarded<intptr_t>(0,
                          [&] { return featplot_host::send(window, FEATPLOT_WM_DESTROY, 0, 0); });
        std::vector<FeatplotWindow> children;
        {
            std::lock_guard<std::mutex> guard(r.lock);
            // The children list is read after DESTROY, so controls a handler adds or removes
            // during DESTROY are taken into account.
            if (const Window* w = r.find(window)) children = w->children;
        }
        for (FeatplotWindow c : children) featplot_host_destroy_window(c);
        guarded<intptr_t>(0,
                          [&] { return featplot_host::send(window, FEATPLOT_WM_NCDESTROY, 0, 0); });
        {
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
            // Posted messages for this window are dropped from every thread's queue, so no later
            // dispatch carries its handle.
            for (auto& entry : r.queues) {
                auto& q = entry.second;
                q.erase(
                    std::remove_if(q.begin(), q.end(),
                                   [&](const FeatplotMessage& m) { return m.window == window; }),
                    q.end());
            }
        }
        featplot_host::display_destroyed(window);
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
        // An unknown window clears the main window instead of recording a dead handle.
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
    // The answer is 1 when the window was disabled before the call, not whether it is enabled now.
    // An unknown window answers 0.
    const int was = guarded(0, [&] {
        Registry& r = registry();
        std::lock_guard<std::mutex> guard(r.lock);
        Window* w = r.find(window);
        if (w == nullptr) return 0;
        const int wasDisabled = w->enabled ? 0 : 1;
        w->enabled = enable != 0;
        return wasDisabled;
    });
    featplot_host::display_changed(window);
    return was;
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
    // The answer is the visibility before the call, and an unknown window answers 0.
    const int was = guarded(0, [&] {
        Registry& r = registry();
        std::lock_guard<std::mutex> guard(r.lock);
        Window* w = r.find(window);
        if (w == nullptr) return 0;
        const int wasVisible = w->visible ? 1 : 0;
        w->visible = show != 0;
        return wasVisible;
    });
    featplot_host::display_changed(window);
    return was;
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

// Only the dialog's direct children are searched, and the first one in the children list with a
// matching id wins.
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

// A top-level window answers its first child. A child answers the sibling after it, or 0 after the
// last. An unknown window answers 0.
FeatplotWindow featplot_host_next_control(FeatplotWindow control) {
    return guarded<FeatplotWindow>(0, [&]() -> FeatplotWindow {
        Registry& r = registry();
        std::lock_guard<std::mutex> guard(r.lock);
        const Window* w = r.find(control);
        if (w != nullptr && w->parent == 0) return w->children.empty() ? 0 : w->children.front();
        const Window* d = w != nullptr ? r.find(w->parent) : nullptr;
        if (d == nullptr) return 0;
        auto at = std::find(d->children.begin(), d->children.end(), control);
        return at != d->children.end() && at + 1 != d->children.end() ? *(at + 1) : 0;
    });
}

uint32_t featplot_host_window_style(FeatplotWindow window) {
    return guarded<uint32_t>(0, [&]() -> uint32_t {
        Registry& r = registry();
        std::lock_guard<std::mutex> guard(r.lock);
        const Window* w = r.find(window);
        return w != nullptr ? w->style : 0;
    });
}

int32_t featplot_host_control_kind(FeatplotWindow window) {
    return guarded<int32_t>(
        0, [&]() -> int32_t { return featplot_host::control_kind(registry(), window); });
}

// Goes through the message so that a window's own procedure sees and can handle the new text.
int featplot_host_set_window_text(FeatplotWindow window, const char* text) {
    return static_cast<int>(featplot_host_send_message(window, FEATPLOT_WM_SETTEXT, 0,
                                                       reinterpret_cast<intptr_t>(text)));
}

int32_t featplot_host_window_text(FeatplotWindow window, char* buffer, int32_t size) {
    // Both the length and the copy go through messages, so a custom procedure can answer them. The
    // answer is the full length even when the buffer is too short.
    const intptr_t length = featplot_host_send_message(window, FEATPLOT_WM_GETTEXTLENGTH, 0, 0);
    if (buffer != nullptr && size > 0) {
        // The buffer starts empty, so a window that does not answer GETTEXT leaves an empty string
        // rather than old bytes.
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
    const int posted = guarded(0, [&] {
        Registry& r = registry();
        std::lock_guard<std::mutex> guard(r.lock);
        const Window* w = r.find(window);
        if (w == nullptr) return 0;
        // The message is queued on the thread that created the window, not the posting thread, so
        // only that thread's peek sees it.
        r.queues[w->thread].push_back({window, message, wparam, lparam});
        return 1;
    });
    // The display is woken so that a thread waiting in its event loop comes back to take the
    // message.
    if (posted) featplot_host::display_wake();
    return posted;
}

int featplot_host_peek_message(FeatplotMessage* message, int remove) {
    // A display's own events (repaints, a person's input) are taken here, as the platform's
    // peek takes the paint and input messages of the thread; a person's input may post.
    featplot_host::display_process_events();
    return guarded(0, [&] {
        Registry& r = registry();
        std::lock_guard<std::mutex> guard(r.lock);
        auto it = r.queues.find(std::this_thread::get_id());
        if (it == r.queues.end() || it->second.empty()) return 0;
        // A null message pointer only asks whether the calling thread has anything waiting, and
        // remove set to 0 leaves the message in the queue.
        if (message != nullptr) *message = it->second.front();
        if (remove) it->second.pop_front();
        return 1;
    });
}

intptr_t featplot_host_dispatch_message(const FeatplotMessage* message) {
    // Dispatching is a synchronous send to the message's window, so an unknown window answers 0.
    if (message == nullptr) return 0;
    return featplot_host_send_message(message->window, message->message, message->wparam,
                                      message->lparam);
}

FeatplotInstance featplot_host_module_of(const void* address) {
    return guarded<FeatplotInstance>(nullptr, [&]() -> FeatplotInstance {
        Dl_info info{};
        // dladdr supplies the base address of the loaded object that holds the address, and a null
        // or unknown address answers null.
        if (address == nullptr || dladdr(address, &info) == 0) return nullptr;
        return info.dli_fbase;
    });
}

// Counts only the calling thread's queue, and answers 0 for a thread that has never had a message
// posted.
int32_t featplot_host_test_queue_length(void) {
    return guarded<int32_t>(0, [&]() -> int32_t {
        Registry& r = registry();
        std::lock_guard<std::mutex> guard(r.lock);
        auto it = r.queues.find(std::this_thread::get_id());
        return it == r.queues.end() ? 0 : static_cast<int32_t>(it->second.size());
    });
}

}  // extern "C"
