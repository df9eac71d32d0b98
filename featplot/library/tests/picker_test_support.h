// Test side of the picker dialogs: a fixture with fresh fixture databases behind the real
// driver manager, the library's templates registered, message boxes recorded, and scripts that
// play the user of the next modal run of a template; helpers that read what the user sees.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "message_box.h"
#include "platform/featplot_host.h"
#include "testing/odbc_sandbox.h"

namespace picker_test {

// A caller's buffer with guard bytes on both sides, filled with a mark, to see that nothing
// is written outside it (and nothing at all where nothing should be).
class GuardedBuffer {
public:
    static constexpr std::size_t kGuard = 16;
    static constexpr char kFill = '\x5A';
    explicit GuardedBuffer(std::size_t size) : size_(size), bytes_(size + 2 * kGuard, kFill) {}
    char* data() { return bytes_.data() + kGuard; }
    const char* data() const { return bytes_.data() + kGuard; }
    std::size_t size() const { return size_; }
    // The zero-terminated text at byte offset (up to the buffer's end when unterminated).
    std::string text(std::size_t offset = 0) const {
        return std::string(data() + offset, strnlen(data() + offset, size_ - offset));
    }
    char byte(std::size_t offset) const { return data()[offset]; }
    bool untouched() const;
    bool guards_intact() const;

private:
    std::size_t size_;
    std::vector<char> bytes_;
};

// One tree item as the user sees it: its text and item data, with its children.
struct TreeNode {
    std::string text;
    intptr_t data;
    std::vector<TreeNode> children;
    bool operator==(const TreeNode& other) const {
        return text == other.text && data == other.data && children == other.children;
    }
};
std::ostream& operator<<(std::ostream& out, const TreeNode& node);

// The texts of a list box in shown order, and the item data.
std::vector<std::string> list_texts(FeatplotWindow list);
std::vector<intptr_t> list_data(FeatplotWindow list);
// The roots of a tree with their children.
std::vector<TreeNode> tree_nodes(FeatplotWindow tree);
bool enabled(FeatplotWindow control);

class PickerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Plays the user of the next modal run of the template.
    void script(int32_t template_id, std::function<void(FeatplotWindow)> steps);
    // Statements on the reference database, outside ODBC.
    std::string reference(const std::string& sql) { return sandbox_->reference_query(sql); }
    std::vector<featplot::MessageBoxRecord> boxes() { return featplot::message_boxes::recorded(); }

    std::unique_ptr<featplot_testing::OdbcSandbox> sandbox_;

private:
    std::string mailbox_;
    std::list<std::function<void(FeatplotWindow)>> scripts_;
};

}  // namespace picker_test
