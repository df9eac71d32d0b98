// Letter case by the rules of ASCII, the same in every locale: A to Z and a to z are the only
// letters that have a case, and every other byte (each byte of a UTF-8 character among them)
// stays as it is.
//
// The C library's tolower, toupper, strcasecmp and strncasecmp follow the locale that the
// process set with setlocale or the thread with uselocale. In a Turkish or Azerbaijani locale
// the lower case of 'I' is the dotless i and the upper case of 'i' the dotted capital, neither
// of them one byte in UTF-8, so there tolower('I') stays 'I' and "Driver" does not match
// "DRIVER"; in an 8-bit locale bytes above 0x7F change case as well. Names, keys, keywords and
// list items are therefore compared here as the C library compares them in the "C" locale,
// whatever locale the host runs in:
//
//     featplot_platform::equal_without_case("Driver", "DRIVER")            // true
//     featplot_platform::compare_without_case("HEADWALL", "INLET GRATE")  // -1
//
// Everything is inline: these sit on the read path (keywords of every statement, column
// names) and in the host layer's list boxes.
#pragma once

#include <cstddef>
#include <string_view>

namespace featplot_platform {

constexpr char ascii_lower(char ch) {
    return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
}

constexpr char ascii_upper(char ch) {
    return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
}

// -1, 0 or 1 as a sorts before, with or after b: bytes compared as unsigned values with A to Z
// taken as a to z, and a text that is the start of the other first.
inline int compare_without_case(std::string_view a, std::string_view b) {
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        const auto ca = static_cast<unsigned char>(ascii_lower(a[i]));
        const auto cb = static_cast<unsigned char>(ascii_lower(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

inline bool equal_without_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
    }
    return true;
}

inline bool starts_without_case(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           equal_without_case(text.substr(0, prefix.size()), prefix);
}

}  // namespace featplot_platform
