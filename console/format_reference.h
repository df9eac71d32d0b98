// Test-only reference of the formatter's real conversions: the exact decimal
// expansion of the binary value, rounded by hand (a tie away from zero), with
// three-digit exponents. Slow (one "%.780e" per value) and plainly right; the
// tests compare console::format_real with it.
#pragma once

#include <string>

namespace console_test {

// Same arguments and result as console::format_real.
std::string exact_format_real(double value, char conversion, int precision, int width = 0,
                              const char* flags = "");

}  // namespace console_test
