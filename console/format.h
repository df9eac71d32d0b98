// Number and text formatting for every report and console line of the suite,
// and for featplot's platform string. A library of its own (console_format):
// it needs nothing of the console frame and links nothing but the C++ library.
//
// `format` takes the printf-style formats the programs use ("%8.3f", "%10.4e",
// "%E", "%6.0f", "%d", "%s", widths and flags) and applies the suite's rules to
// the real conversions (f, F, e, E, g, G):
//   - an exponent always carries its sign and at least three digits
//     (1.2345e+008);
//   - a value lying exactly halfway at the last printed digit, judged on its
//     exact binary value, is rounded away from zero (0.125 with two decimals
//     is 0.13, -0.125 is -0.13; 1.005 is not exactly representable and stays
//     1.00); every other value is rounded correctly to the nearest;
//   - an infinity prints as "inf" or "-inf" and a not-a-number as "nan"
//     (upper case for the upper-case conversions), padded to the width.
// Integer, character and string conversions behave as in printf.
// A long double ("%Lf") is printed as the double nearest to it. Widths and
// precisions, typed or passed with '*', must lie within the range of int.
//
// It is as fast as the C library's snprintf of the same format: the digits come
// from std::to_chars, and only a value that is exactly halfway at its last
// printed digit (told from its binary form) takes a second conversion.
//
//     std::string row = console::format("%4d+%6.3f", hundreds, remainder);
//     console::vformat_to(buffer, fmt, args);  // appends, reusing the buffer
#pragma once

#include <cstdarg>
#include <string>

namespace console {

std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string vformat(const char* fmt, va_list args);

// Appends the formatted text to `out` (no allocation once `out` has room).
void vformat_to(std::string& out, const char* fmt, va_list args);

// One real conversion, e.g. format_real(0.125, 'f', 2) == "0.13". The flags
// are those of printf ('-', '+', ' ', '0', '#'); width 0 means no padding and a
// negative precision means the default of six.
std::string format_real(double value, char conversion, int precision, int width = 0,
                        const char* flags = "");

}  // namespace console
