// Cutting a text to a size without cutting a character in two.
//
// Texts are taken as UTF-8. Where one has to be cut to fit a field or a buffer, a text that is
// well-formed UTF-8 is cut at the last character boundary that fits, so the part kept is
// well-formed too and never ends in the first bytes of a character. A text that is not
// well-formed UTF-8 (an older 8-bit text, such as Latin-1 "GR\xDCN") is cut by bytes, as
// nothing can be known of its characters. Which of the two a text is, is decided on the whole
// text, not on the part kept: a Latin-1 text whose byte at the cut happens to look like the
// first byte of a UTF-8 character is still cut by bytes. A text that fits is never changed, and
// an ASCII text is cut at exactly the size, as a cut by bytes would cut it.
//
// Well-formed means what RFC 3629 allows: no overlong form, no surrogate (U+D800 to U+DFFF),
// nothing above U+10FFFF, no character cut short at the end of the text.
//
//     const std::string_view name = "FAHRBAHNRAND GR\xC3\x9CNSTR\xC3\x9C" "CK";
//     console::utf8_cut(name, 22);          // 21: "FAHRBAHNRAND GRÜNSTR", not half an "Ü"
//     console::utf8_cut("GR\xDCN", 3);      // 3: Latin-1, cut by bytes
//
// A text that arrives in pieces (a console line of any length, read with bounded memory) is
// checked with Utf8Check as it comes; once its end is known to be well-formed, the part kept
// is cut with utf8_whole_characters.
#pragma once

#include <cstddef>
#include <string_view>

namespace console {

// The length of the longest prefix of `text` of at most `size` bytes that does not end inside
// a character when the whole text is well-formed UTF-8; otherwise min(size, text.size()).
std::size_t utf8_cut(std::string_view text, std::size_t size);

// Copies text into dest, which holds size bytes (size > 0): at most size - 1 bytes, cut as
// utf8_cut says, then a terminator. A text that was cut fills dest, the bytes a character kept
// out of it made zeros too. Answers the bytes copied.
std::size_t utf8_copy(char* dest, std::size_t size, std::string_view text);

// Whether a text given in pieces, one after the other, is well-formed UTF-8.
class Utf8Check {
public:
    // Takes the next bytes of the text.
    void add(std::string_view bytes);
    // Whether the bytes taken so far are well-formed UTF-8 and end between two characters.
    bool valid() const { return !broken_ && pending_ == 0; }

private:
    bool broken_ = false;
    unsigned char pending_ = 0;  // continuation bytes the current character still needs
    unsigned char low_ = 0x80;   // the range of the next one (narrower after E0, ED, F0, F4)
    unsigned char high_ = 0xBF;
};

// For a prefix of a text known to be well-formed UTF-8: its length without the bytes of a
// character that its end cuts (none when it ends between two characters).
std::size_t utf8_whole_characters(std::string_view prefix);

}  // namespace console
