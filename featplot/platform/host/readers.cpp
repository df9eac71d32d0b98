// The test header's readers: windows, list items, tree items and counters read straight from
// the registry under its lock. No window procedure runs and nothing is changed, so a reader
// can be called from anywhere, as often as wanted, without disturbing what it looks at.
#include <algorithm>
#include <cstring>
#include <string>

#include "platform/featplot_host.h"
#include "platform/featplot_host_test.h"
#include "platform/host/registry.h"

using featplot_host::ControlState;
using featplot_host::copy_out;
using featplot_host::guarded;
using featplot_host::Registry;
using featplot_host::registry;
using featplot_host::TreeNode;
using featplot_host::Window;

namespace {

// With the lock held: the control state of a control of the kind, or null.
const ControlState* control_of(Registry& r, FeatplotWindow window, int32_t kind) {
    const Window* w = r.find(window);
    return w != nullptr && w->control.kind == kind ? &w->control : nullptr;
}

// With the lock held: the tree item, or null when the window is no tree or has no such item.
const TreeNode* tree_node(Registry& r, FeatplotWindow tree, FeatplotTreeItem item,
                          const ControlState** state) {
    const ControlState* c = control_of(r, tree, FEATPLOT_CONTROL_TREE);
    if (c == nullptr) return nullptr;
    auto node = c->nodes.find(item);
    if (node == c->nodes.end()) return nullptr;
    if (state != nullptr) *state = c;
    return &node->second;
}

// The item after item in siblings; 0 after the last.
FeatplotTreeItem after_in(const std::vector<uintptr_t>& siblings, FeatplotTreeItem item) {
    auto at = std::find(siblings.begin(), siblings.end(), item);
    return at != siblings.end() && at + 1 != siblings.end() ? *(at + 1) : 0;
}

// Reads under the lock; answers fallback when read throws.
template <typename T, typename Read>
T read_locked(T fallback, Read read) {
    return guarded<T>(fallback, [&]() -> T {
        Registry& r = registry();
        std::lock_guard<std::mutex> guard(r.lock);
        return read(r);
    });
}

}  // namespace

extern "C" {

FeatplotWindow featplot_host_test_next_window(FeatplotWindow after) {
    // Handles only grow, so the registry's order is the order of creation.
    return read_locked<FeatplotWindow>(0, [&](Registry& r) -> FeatplotWindow {
        auto next = r.windows.upper_bound(after);
        return next != r.windows.end() ? next->first : 0;
    });
}

int32_t featplot_host_test_window_class(FeatplotWindow window, char* buffer, int32_t size) {
    return read_locked<int32_t>(-1, [&](Registry& r) -> int32_t {
        const Window* w = r.find(window);
        return w != nullptr ? copy_out(w->className, buffer, size) : -1;
    });
}

int32_t featplot_host_test_list_item(FeatplotWindow list, int32_t index, char* buffer, int32_t size,
                                     uintptr_t* data) {
    return read_locked<int32_t>(-1, [&](Registry& r) -> int32_t {
        const ControlState* c = control_of(r, list, FEATPLOT_CONTROL_LISTBOX);
        if (c == nullptr || index < 0 || static_cast<size_t>(index) >= c->items.size()) return -1;
        const featplot_host::ListItem& item = c->items[static_cast<size_t>(index)];
        if (data != nullptr) *data = item.data;
        return copy_out(item.text, buffer, size);
    });
}

FeatplotTreeItem featplot_host_test_tree_root(FeatplotWindow tree) {
    return read_locked<FeatplotTreeItem>(0, [&](Registry& r) -> FeatplotTreeItem {
        const ControlState* c = control_of(r, tree, FEATPLOT_CONTROL_TREE);
        return c != nullptr && !c->roots.empty() ? c->roots.front() : 0;
    });
}

FeatplotTreeItem featplot_host_test_tree_child(FeatplotWindow tree, FeatplotTreeItem item) {
    return read_locked<FeatplotTreeItem>(0, [&](Registry& r) -> FeatplotTreeItem {
        const TreeNode* node = tree_node(r, tree, item, nullptr);
        return node != nullptr && !node->children.empty() ? node->children.front() : 0;
    });
}

FeatplotTreeItem featplot_host_test_tree_next(FeatplotWindow tree, FeatplotTreeItem item) {
    return read_locked<FeatplotTreeItem>(0, [&](Registry& r) -> FeatplotTreeItem {
        const ControlState* c = nullptr;
        const TreeNode* node = tree_node(r, tree, item, &c);
        if (node == nullptr) return 0;
        if (node->parent == 0) return after_in(c->roots, item);
        return after_in(c->nodes.at(node->parent).children, item);
    });
}

FeatplotTreeItem featplot_host_test_tree_parent(FeatplotWindow tree, FeatplotTreeItem item) {
    return read_locked<FeatplotTreeItem>(0, [&](Registry& r) -> FeatplotTreeItem {
        const TreeNode* node = tree_node(r, tree, item, nullptr);
        return node != nullptr ? node->parent : 0;
    });
}

int32_t featplot_host_test_tree_item(FeatplotWindow tree, FeatplotTreeItem item, char* buffer,
                                     int32_t size, uintptr_t* data) {
    return read_locked<int32_t>(-1, [&](Registry& r) -> int32_t {
        const TreeNode* node = tree_node(r, tree, item, nullptr);
        if (node == nullptr) return -1;
        if (data != nullptr) *data = node->data;
        return copy_out(node->text, buffer, size);
    });
}

int32_t featplot_host_test_queued_scripts(void) {
    return read_locked<int32_t>(0, [&](Registry& r) {
        int32_t count = 0;
        for (const auto& entry : r.scripts) count += static_cast<int32_t>(entry.second.size());
        return count;
    });
}

int32_t featplot_host_test_script_errors(void) {
    return read_locked<int32_t>(0, [&](Registry& r) { return r.scriptErrors; });
}

int32_t featplot_host_test_handler_failures(void) {
    return read_locked<int32_t>(0, [&](Registry& r) { return r.handlerFailures; });
}

}  // extern "C"
