// Number and text formatting for every report and console line of the suite.
//
// `format` takes the printf-style formats the programs use ("%8.3f", "%10.4e",
// "%E", "%6.0f", "%d", "%s", widths and flags) and applies the suite's rules to
// the real conversions (f, F, e, E, g, G):
//   - an exponent always carries its sign and at least three digits
//     (1.2345e+008);
//   - a value lying exactly halfway at the last printed digit, judged on its
//     exact binary value, is rounded away from zero (0.125 with two decimals
//     is 0.13, -0.125 is -0.13; 1.005 is not exactly representable and stays
//     1.00);
//   - an infinity prints as "inf" or "-inf" and a not-a-number as "nan"
//     (upper case for the upper-case conversions), padded to the width.
// Integer, character and string conversions behave as in printf.
#pragma once

#include <cstdarg>
#include <string>

namespace console {

std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string vformat(const char* fmt, va_list args);

// One real conversion, e.g. format_real(0.125, 'f', 2) == "0.13". The flags
// are those of printf ('-', '+', ' ', '0', '#'); width 0 means no padding and a
// negative precision means the default of six.
std::string format_real(double value, char conversion, int precision, int width = 0,
                        const char* flags = "");

}  // namespace console
