// Reading a decimal number with a point, whatever locale the process or the calling thread
// has. The C library's strtod and atof read the decimal separator of the current LC_NUMERIC,
// which a host process (or Qt, when its application starts) may have set to a comma; a
// library living in such a process must not read "1.65" as 1. `read_decimal` reads what
// strtod reads in the C locale, for the plain form the suite accepts:
//
//     [+|-] digits [. digits] [(e|E) [+|-] digits]     (digits may be missing on one side
//                                                       of the point, not on both)
//
// The value is the correctly rounded double, as strtod gives it; a number beyond the range of
// double reads as an infinity of its sign and one below the smallest subnormal as a zero of
// its sign, as strtod answers them. Any other text, also one with blanks, a comma, a
// hexadecimal, infinity or not-a-number form, or text after the number, is refused.
//
//     double height;
//     if (!console::read_decimal("1.65", &height)) ...   // height == 1.65 in every locale
//
// For writing, the suite's formatter (format.h) and std::to_chars ignore the locale already.
#pragma once

#include <string_view>

namespace console {

// True, with the number in *value, when the whole text is one plain decimal number.
bool read_decimal(std::string_view text, double* value);

}  // namespace console
