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

bool GuardedBuffer::untouched() const {
    for (char c : bytes_) {
        if (c != kFill) return false;
    }
    return true;
}

bool GuardedBuffer::guards_intact() const {
    for (std::size_t i = 0; i < kGuard; ++i) {
        if (bytes_[i] != kFill || bytes_[kGuard + size_ + i] != kFill) return false;
    }
    return true;
}

std::ostream& operator<<(std::ostream& out, const TreeNode& node) {
    out << node.text << "=" << node.data;
    if (!node.children.empty()) {
        out << " {";
        for (const TreeNode& child : node.children) out << child << "; ";
        out << "}";
    }
    return out;
}

std::vector<std::string> list_texts(FeatplotWindow list) {
    std::vector<std::string> texts;
    const intptr_t count = featplot_host_send_message(list, FEATPLOT_LB_GETCOUNT, 0, 0);
    for (intptr_t i = 0; i < count; ++i) {
        const intptr_t length =
            featplot_host_send_message(list, FEATPLOT_LB_GETTEXTLEN, static_cast<uintptr_t>(i), 0);
        std::string text(static_cast<std::size_t>(length) + 1, '\0');
        featplot_host_send_message(list, FEATPLOT_LB_GETTEXT, static_cast<uintptr_t>(i),
                                   reinterpret_cast<intptr_t>(&text[0]));
        text.resize(static_cast<std::size_t>(length));
        texts.push_back(text);
    }
    return texts;
}

std::vector<intptr_t> list_data(FeatplotWindow list) {
    std::vector<intptr_t> data;
    const intptr_t count = featplot_host_send_message(list, FEATPLOT_LB_GETCOUNT, 0, 0);
    for (intptr_t i = 0; i < count; ++i) {
        data.push_back(featplot_host_send_message(list, FEATPLOT_LB_GETITEMDATA,
                                                  static_cast<uintptr_t>(i), 0));
    }
    return data;
}

namespace {

TreeNode tree_node(FeatplotWindow tree, FeatplotTreeItem item) {
    TreeNode node;
    FeatplotTextBuffer probe{nullptr, 0};
    const intptr_t length = featplot_host_send_message(tree, FEATPLOT_TVM_GETITEMTEXT, item,
                                                       reinterpret_cast<intptr_t>(&probe));
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    FeatplotTextBuffer buffer{&text[0], static_cast<int32_t>(length + 1)};
    featplot_host_send_message(tree, FEATPLOT_TVM_GETITEMTEXT, item,
                               reinterpret_cast<intptr_t>(&buffer));
    text.resize(static_cast<std::size_t>(length));
    node.text = text;
    node.data =
        featplot_host_send_message(tree, FEATPLOT_TVM_GETITEMDATA, 0, static_cast<intptr_t>(item));
    auto child = static_cast<FeatplotTreeItem>(featplot_host_send_message(
        tree, FEATPLOT_TVM_GETNEXTITEM, FEATPLOT_TVGN_CHILD, static_cast<intptr_t>(item)));
    while (child != 0) {
        node.children.push_back(tree_node(tree, child));
        child = static_cast<FeatplotTreeItem>(featplot_host_send_message(
            tree, FEATPLOT_TVM_GETNEXTITEM, FEATPLOT_TVGN_NEXT, static_cast<intptr_t>(child)));
    }
    return node;
}

}  // namespace

std::vector<TreeNode> tree_nodes(FeatplotWindow tree) {
    std::vector<TreeNode> roots;
    auto item = static_cast<FeatplotTreeItem>(
        featplot_host_send_message(tree, FEATPLOT_TVM_GETNEXTITEM, FEATPLOT_TVGN_ROOT, 0));
    while (item != 0) {
        roots.push_back(tree_node(tree, item));
        item = static_cast<FeatplotTreeItem>(featplot_host_send_message(
            tree, FEATPLOT_TVM_GETNEXTITEM, FEATPLOT_TVGN_NEXT, static_cast<intptr_t>(item)));
    }
    return roots;
}

bool enabled(FeatplotWindow control) {
    return featplot_host_is_window_enabled(control) != 0;
}

namespace {

// The templates are registered under a mark of the test's own, which stands for the
// library's module handle.
const char kModuleMark = 0;

void run_script(FeatplotWindow dialog, void* context) {
    (*static_cast<std::function<void(FeatplotWindow)>*>(context))(dialog);
}

}  // namespace

void PickerTest::SetUp() {
    mailbox_ = featplot_test::fresh_mailbox_name();
    ASSERT_TRUE(featplot::attach_mailbox(featplot::mailbox_settings_for_name(mailbox_)));
    sandbox_ = std::make_unique<featplot_testing::OdbcSandbox>();
    featplot::g_hInstance = &kModuleMark;
    featplot::register_dialog_templates(featplot::g_hInstance);
    featplot::message_boxes::start_recording();
    featplot_host_test_clear_scripts();
    featplot_host_test_take_script_errors();
}

void PickerTest::TearDown() {
    EXPECT_EQ(featplot_host_test_clear_scripts(), 0) << "scripts left unrun";
    EXPECT_EQ(featplot_host_test_take_handler_failures(), 0);
    featplot::message_boxes::stop_recording();
    featplot_host_release_module(featplot::g_hInstance);
    featplot::g_hInstance = nullptr;
    sandbox_.reset();
    featplot::detach_mailbox();
    unlink(featplot_test::lock_path(mailbox_).c_str());
}

void PickerTest::script(int32_t template_id, std::function<void(FeatplotWindow)> steps) {
    scripts_.push_back(std::move(steps));
    featplot_host_test_queue_script(template_id, run_script, &scripts_.back());
}

}  // namespace picker_test
