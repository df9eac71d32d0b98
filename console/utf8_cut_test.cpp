// Cutting a text to a size between UTF-8 characters, and by bytes where the text is no UTF-8.
#include "utf8_cut.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace {

// A text cut at every size from 0 to one past its length: the length kept at each size,
// worked out by hand. Each text has one character of 2, 3 or 4 bytes between two ASCII
// letters, so every cut position inside it is met.
struct EverySize {
    const char* name;
    std::string text;
    std::vector<std::size_t> kept;  // kept[size]
};

const EverySize kEverySize[] = {
    {"ascii", "abcdef", {0, 1, 2, 3, 4, 5, 6, 6}},
    {"two_bytes",
     "a\xC3\xBC"
     "b",
     {0, 1, 1, 3, 4, 4}},  // "aüb"
    {"three_bytes",
     "a\xE2\x82\xAC"
     "b",
     {0, 1, 1, 1, 4, 5, 5}},  // "a€b"
    {"four_bytes",
     "a\xF0\x9D\x84\x9E"
     "b",
     {0, 1, 1, 1, 1, 5, 6, 6}},  // "a𝄞b"
    // Not UTF-8 (Latin-1 "aÜb"): every size cut by bytes.
    {"latin1",
     "a\xDC"
     "b",
     {0, 1, 2, 3, 3}},
    {"empty", "", {0, 0}},
};

TEST(Utf8Cut, KeepsWholeCharactersAtEverySize) {
    for (const EverySize& c : kEverySize) {
        for (std::size_t size = 0; size < c.kept.size(); ++size) {
            EXPECT_EQ(console::utf8_cut(c.text, size), c.kept[size]) << c.name << " at " << size;
        }
    }
}

struct Cut {
    const char* name;
    std::string text;
    std::size_t size;
    std::size_t kept;
};

// The text is judged whole: a cut that would fall inside a well-formed character falls before
// it; in a text that is not well-formed anywhere, the cut stays at the size, whatever the bytes
// there look like.
const Cut kCuts[] = {
    // The feature name whose 22nd byte is the first of "Ü": 21 bytes, "FAHRBAHNRAND GRÜNSTR".
    {"feature_name",
     "FAHRBAHNRAND GR\xC3\x9CNSTR\xC3\x9C"
     "CK",
     22, 21},
    // 200 "ü" cut to 255 bytes: 127 whole ones.
    {"annotation",
     [] {
         std::string s;
         for (int i = 0; i < 200; ++i) s += "\xC3\xBC";
         return s;
     }(),
     255, 254},
    // The smallest and largest code points of each length are characters.
    {"u0080", "a\xC2\x80", 2, 1},
    {"u07FF", "a\xDF\xBF", 2, 1},
    {"u0800", "a\xE0\xA0\x80", 3, 1},
    {"uD7FF", "a\xED\x9F\xBF", 3, 1},
    {"uE000", "a\xEE\x80\x80", 3, 1},
    {"u10000", "a\xF0\x90\x80\x80", 4, 1},
    {"u10FFFF", "a\xF4\x8F\xBF\xBF", 4, 1},
    // Well-formed up to the cut, broken after it: the whole text is no UTF-8, cut by bytes.
    {"broken_after_the_cut", "a\xC3\xBC\xFF", 2, 2},
    {"ends_inside_a_character", "a\xC3\xBC\xC3", 2, 2},
    // Latin-1: "GRÜN" and "ÃN" (0xC3 looks like the first byte of a character).
    {"latin1_gruen", "GR\xDCN", 3, 3},
    {"latin1_lead_lookalike", "a\xC3N", 2, 2},
    // Overlong forms, surrogates, code points above U+10FFFF, bytes that start nothing.
    {"overlong_two",
     "a\xC0\xAF"
     "b",
     2, 2},
    {"overlong_c1",
     "a\xC1\xBF"
     "b",
     2, 2},
    {"overlong_three",
     "a\xE0\x9F\xBF"
     "b",
     3, 3},
    {"overlong_four",
     "a\xF0\x8F\xBF\xBF"
     "b",
     4, 4},
    {"surrogate_high",
     "a\xED\xA0\x80"
     "b",
     3, 3},
    {"surrogate_low",
     "a\xED\xBF\xBF"
     "b",
     3, 3},
    {"above_10FFFF",
     "a\xF4\x90\x80\x80"
     "b",
     4, 4},
    {"f5",
     "a\xF5\x80\x80\x80"
     "b",
     4, 4},
    {"ff",
     "a\xFF"
     "bc",
     2, 2},
    {"lone_continuation",
     "a\x80"
     "bc",
     2, 2},
    {"missing_continuation",
     "a\xE2\x82"
     "bc",
     3, 3},
    // A size of 0 keeps nothing; a text that fits is kept whole, even one that is no UTF-8.
    {"size_0", "\xC3\xBC", 0, 0},
    {"size_0_latin1", "\xDC", 0, 0},
    {"fits_latin1", "\xC3", 1, 1},
    {"fits_exactly", "a\xC3\xBC", 3, 3},
    // Long runs of ASCII before the character (read eight bytes at a time).
    {"after_17_ascii", std::string(17, 'x') + "\xC3\xBC", 18, 17},
    {"after_16_ascii_broken", std::string(16, 'x') + "\xC3\xBC\xFF", 17, 17},
    {"broken_after_9_ascii", std::string(9, 'x') + "\xC3\x28" + std::string(9, 'y'), 10, 10},
};

TEST(Utf8Cut, JudgesTheWholeText) {
    for (const Cut& c : kCuts) {
        EXPECT_EQ(console::utf8_cut(c.text, c.size), c.kept) << c.name;
    }
}

// A text given in pieces is judged as the same text given whole, wherever the pieces part.
TEST(Utf8Cut, TextInPiecesIsCheckedAsAWhole) {
    const std::string texts[] = {
        "a\xF0\x9D\x84\x9E"
        "b\xE2\x82\xAC\xC3\xBC",  // well-formed
        "a\xE0\x9F\xBF",          // overlong: E0 then below A0
        "a\xF4\x90\x80\x80",      // above U+10FFFF: F4 then above 8F
        "a\xED\xA0\x80",          // surrogate: ED then above 9F
        "a\xC3\xBC\xE2\x82",      // ends inside a character
    };
    const bool valid[] = {true, false, false, false, false};
    for (std::size_t t = 0; t < std::size(texts); ++t) {
        const std::string& text = texts[t];
        for (std::size_t part = 0; part <= text.size(); ++part) {
            console::Utf8Check check;
            check.add(std::string_view(text).substr(0, part));
            check.add(std::string_view(text).substr(part));
            EXPECT_EQ(check.valid(), valid[t]) << "text " << t << " parted at " << part;
        }
    }
}

// The prefix kept of a text known to be well-formed loses a character its end cuts.
TEST(Utf8Cut, WholeCharactersOfAPrefix) {
    EXPECT_EQ(console::utf8_whole_characters(""), 0u);
    EXPECT_EQ(console::utf8_whole_characters("ab"), 2u);
    EXPECT_EQ(console::utf8_whole_characters("a\xC3"), 1u);
    EXPECT_EQ(console::utf8_whole_characters("a\xC3\xBC"), 3u);
    EXPECT_EQ(console::utf8_whole_characters("a\xE2\x82"), 1u);
    EXPECT_EQ(console::utf8_whole_characters("a\xF0\x9D\x84"), 1u);
    EXPECT_EQ(console::utf8_whole_characters("a\xF0\x9D\x84\x9E"), 5u);
}

}  // namespace
