/*
 * Support for the picker tests: GuardedBuffer checks that fill bytes around a payload survive, the
 * list and tree readers turn host controls into plain vectors and TreeNode trees, and PickerTest
 * is the fixture that prepares each test. SetUp attaches a fresh mailbox, opens an ODBC sandbox,
 * registers the dialog templates under a test-owned mark, starts recording message boxes and
 * clears leftover scripts. Tests then call script() once per dialog they expect to open, and
 * TearDown checks that every queued script was used before undoing the setup in reverse order.
 */
#include "picker_test_support.h"

#include <unistd.h>

#include <ostream>

#include "client.h"
#include "dialogs/dialog_templates.h"
#include "mailbox.h"
#include "platform/featplot_host_test.h"
#include "process_state.h"
#include "segment_view.h"

namespace picker_test {

// True only if every byte, guards and payload alike, still holds kFill, meaning the call under
// test wrote nothing at all.
bool GuardedBuffer::untouched() const {
    for (char c : bytes_) {
        if (c != kFill) return false;
    }
    return true;
}

// The layout is kGuard fill bytes, then size_ payload bytes, then kGuard more; only the two guard
// runs are checked, so payload writes are allowed here.
bool GuardedBuffer::guards_intact() const {
    for (std::size_t i = 0; i < kGuard; ++i) {
        if (bytes_[i] != kFill || bytes_[kGuard + size_ + i] != kFill) return false;
    }
    return true;
}

// Prints "text=data", then the children recursively in braces, e.g. "A=1 {B=2; }".
std::ostream& operator<<(std::ostream& out, const TreeNode& node) {
    out << node.text << "=" << node.data;
    if (!node.children.empty()) {
        out << " {";
        for (const TreeNode& child : node.children) out << child << "; ";
        out << "}";
    }
    return out;
}

namespace {

// Reads a text through a reader that answers its full length (-1: none) and fills a buffer.
template <typename Read>
std::string read_text(Read read) {
    // The first call, with no buffer, only asks for the length; a length of 0 and the -1 "none"
    // answer both yield an empty string.
    const int32_t length = read(nullptr, 0);
    if (length <= 0) return "";
    // One extra byte leaves room for the reader's terminator; e.g. length 5 reads into 6 bytes and
    // is then trimmed back to 5.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    read(&text[0], length + 1);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

int32_t item_count(FeatplotWindow list) {
    FeatplotControlState state{};
    featplot_host_test_control_state(list, &state);
    return state.item_count;
}

}  // namespace

std::vector<std::string> list_texts(FeatplotWindow list) {
    std::vector<std::string> texts;
    // item_count is asked again on every pass rather than cached.
    for (int32_t i = 0; i < item_count(list); ++i) {
        texts.push_back(read_text([&](char* buffer, int32_t size) {
            return featplot_host_test_list_item(list, i, buffer, size, nullptr);
        }));
    }
    return texts;
}

std::vector<intptr_t> list_data(FeatplotWindow list) {
    std::vector<intptr_t> data;
    for (int32_t i = 0; i < item_count(list); ++i) {
        uintptr_t d = 0;
        // A null text buffer of size 0 asks only for the item's data value.
        featplot_host_test_list_item(list, i, nullptr, 0, &d);
        data.push_back(static_cast<intptr_t>(d));
    }
    return data;
}

namespace {

// The items from first on among their siblings, each with its children.
std::vector<TreeNode> tree_items(FeatplotWindow tree, FeatplotTreeItem first) {
    std::vector<TreeNode> nodes;
    // Item 0 ends the sibling chain; each node's children come from recursing on its first child,
    // so the whole subtree is read depth first.
    for (FeatplotTreeItem item = first; item != 0;
         item = featplot_host_test_tree_next(tree, item)) {
        TreeNode node;
        node.text = read_text([&](char* buffer, int32_t size) {
            return featplot_host_test_tree_item(tree, item, buffer, size, nullptr);
        });
        uintptr_t data = 0;
        featplot_host_test_tree_item(tree, item, nullptr, 0, &data);
        node.data = static_cast<intptr_t>(data);
        node.children = tree_items(tree, featplot_host_test_tree_child(tree, item));
        nodes.push_back(std::move(node));
    }
    return nodes;
}

}  // namespace

std::vector<TreeNode> tree_nodes(FeatplotWindow tree) {
    return tree_items(tree, featplot_host_test_tree_root(tree));
}

bool enabled(FeatplotWindow control) {
    return featplot_host_is_window_enabled(control) != 0;
}

namespace {

// The templates are registered under a mark of the test's own, which stands for the
// library's module handle.
const char kModuleMark = 0;

// context must point at a std::function held in scripts_, which the fixture owns.
void run_script(FeatplotWindow dialog, void* context) {
    (*static_cast<std::function<void(FeatplotWindow)>*>(context))(dialog);
}

}  // namespace

void PickerTest::SetUp() {
    mailbox_ = featplot_test::fresh_mailbox_name();
    // The mailbox is attached before the sandbox exists; TearDown releases them in the reverse
    // order.
    ASSERT_TRUE(featplot::attach_mailbox(featplot::mailbox_settings_for_name(mailbox_)));
    sandbox_ = std::make_unique<featplot_testing::OdbcSandbox>();
    // The mark must be in g_hInstance before registration so the templates are filed under it;
    // TearDown releases that same module.
    featplot::g_hInstance = &kModuleMark;
    featplot::register_dialog_templates(featplot::g_hInstance);
    featplot::message_boxes::start_recording();
    featplot_host_test_clear_scripts();
    // Discards script errors left over from earlier tests so only this test's errors are counted.
    featplot_host_test_take_script_errors();
}

void PickerTest::TearDown() {
    // A nonzero count means a queued script's dialog never opened.
    EXPECT_EQ(featplot_host_test_clear_scripts(), 0) << "scripts left unrun";
    EXPECT_EQ(featplot_host_test_take_handler_failures(), 0);
    featplot::message_boxes::stop_recording();
    featplot_host_release_module(featplot::g_hInstance);
    featplot::g_hInstance = nullptr;
    sandbox_.reset();
    featplot::detach_mailbox();
    unlink(featplot_test::lock_path(mailbox_).c_str());
}

// The steps are stored in scripts_ so that the address handed to the host stays owned by the
// fixture.
void PickerTest::script(int32_t template_id, std::function<void(FeatplotWindow)> steps) {
    scripts_.push_back(std::move(steps));
    featplot_host_test_queue_script(template_id, run_script, &scripts_.back());
}

}  // namespace picker_test
