#include "utf8_cut.h"

#include <cstdint>
#include <cstring>

namespace console {
namespace {

constexpr unsigned char kContinuationLow = 0x80;
constexpr unsigned char kContinuationHigh = 0xBF;

bool is_continuation(unsigned char c) {
    return c >= kContinuationLow && c <= kContinuationHigh;
}

// Whether the eight bytes at `at` are all ASCII (no high bit set).
bool all_ascii(const char* at) {
    std::uint64_t eight = 0;
    std::memcpy(&eight, at, sizeof eight);
    return (eight & 0x8080808080808080u) == 0;
}

}  // namespace

void Utf8Check::add(std::string_view bytes) {
    const char* at = bytes.data();
    const char* const end = at + bytes.size();
    while (at < end && !broken_) {
        // Between characters, eight ASCII bytes at a time: a long line of plain text costs
        // little more than reading it.
        if (pending_ == 0) {
            while (end - at >= 8 && all_ascii(at)) {
                at += 8;
            }
            if (at == end) {
                break;
            }
        }
        const unsigned char c = static_cast<unsigned char>(*at++);
        if (pending_ > 0) {
            if (c < low_ || c > high_) {
                broken_ = true;
            }
            --pending_;
            low_ = kContinuationLow;
            high_ = kContinuationHigh;
            continue;
        }
        if (c < 0x80) {
            continue;
        }
        // The first byte of a character: how many bytes follow, and the range of the next one
        // where the first byte alone does not rule out an overlong form (E0, F0), a surrogate
        // (ED) or a code point above U+10FFFF (F4). C0, C1 and F5 to FF start no character.
        if (c >= 0xC2 && c <= 0xDF) {
            pending_ = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            pending_ = 2;
            if (c == 0xE0) low_ = 0xA0;
            if (c == 0xED) high_ = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            pending_ = 3;
            if (c == 0xF0) low_ = 0x90;
            if (c == 0xF4) high_ = 0x8F;
        } else {
            broken_ = true;
        }
    }
}

std::size_t utf8_whole_characters(std::string_view prefix) {
    // The last character starts at most three bytes before the end: find its first byte and
    // see whether all of its bytes are in the prefix.
    std::size_t start = prefix.size();
    while (start > 0 && prefix.size() - start < 3 &&
           is_continuation(static_cast<unsigned char>(prefix[start - 1]))) {
        --start;
    }
    if (start == 0) {
        return prefix.size();  // no first byte in reach: not a prefix of a well-formed text
    }
    const unsigned char first = static_cast<unsigned char>(prefix[start - 1]);
    const std::size_t length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
    const std::size_t present = prefix.size() - (start - 1);
    return present < length ? start - 1 : prefix.size();
}

std::size_t utf8_cut(std::string_view text, std::size_t size) {
    if (text.size() <= size) {
        return text.size();
    }
    Utf8Check check;
    check.add(text);
    if (!check.valid()) {
        return size;
    }
    return utf8_whole_characters(text.substr(0, size));
}

std::size_t utf8_copy(char* dest, std::size_t size, std::string_view text) {
    const std::size_t length = utf8_cut(text, size - 1);
    if (length > 0) {
        std::memcpy(dest, text.data(), length);
    }
    const std::size_t end = length < text.size() ? size : length + 1;
    std::memset(dest + length, 0, end - length);
    return length;
}

}  // namespace console
