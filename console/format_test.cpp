#include "format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

namespace {

struct RealCase {
    const char* fmt;
    double value;
    const char* expected;
};

std::ostream& operator<<(std::ostream& os, const RealCase& c) {
    return os << c.fmt << " of " << c.value;
}

class FormatReal : public ::testing::TestWithParam<RealCase> {};

TEST_P(FormatReal, PrintsTheSuitesRoundingAndExponents) {
    const RealCase& c = GetParam();
    EXPECT_EQ(console::format(c.fmt, c.value), c.expected) << c.fmt << " of " << c.value;
}

const double kInf = std::numeric_limits<double>::infinity();
const double kNan = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Cases, FormatReal,
    ::testing::Values(
        // Exact halves go away from zero, judged on the binary value.
        RealCase{"%.2f", 0.125, "0.13"}, RealCase{"%.2f", -0.125, "-0.13"},
        RealCase{"%8.3f", 108.8125, " 108.813"}, RealCase{"%6.0f", 22.5, "    23"},
        RealCase{"%6.0f", 23.5, "    24"}, RealCase{"%6.0f", -22.5, "   -23"},
        RealCase{"%.0f", 0.5, "1"}, RealCase{"%.0f", 0.49999999999999994, "0"},
        RealCase{"%.2f", 1.005, "1.00"}, RealCase{"%.2f", 2.675, "2.67"},
        RealCase{"%.1f", 0.25, "0.3"},
        RealCase{"%.3f", 9.9995, "9.999"},    // 9.9995 lies below the half in binary
        RealCase{"%5.2f", 99.995, "100.00"},  // 99.995 lies above the half in binary
        RealCase{"%.2f", 99.996, "100.00"}, RealCase{"%.1f", 9.96, "10.0"},
        RealCase{"%.2f", 0.0, "0.00"}, RealCase{"%.2f", -0.001, "-0.00"},
        RealCase{"%f", 1.0 / 3.0, "0.333333"}, RealCase{"%.2f", 1e-300, "0.00"},
        RealCase{"%.0f", 1e20, "100000000000000000000"}, RealCase{"%08.2f", -3.14159, "-0003.14"},
        RealCase{"%-8.2f|", 3.14159, "3.14    |"}, RealCase{"%+.1f", 2.25, "+2.3"},
        // Exponents carry their sign and three digits.
        RealCase{"%10.4e", 6.6745e9, "6.6745e+009"}, RealCase{"%10.4e", 123.45, "1.2345e+002"},
        RealCase{"%10.4e", 0.00012345, "1.2345e-004"}, RealCase{"%10.4e", 0.0, "0.0000e+000"},
        RealCase{"%10.4e", 9.99995e5, "1.0000e+006"},
        RealCase{"%10.4e", 1.00005, "1.0001e+000"},  // 1.00005 lies above the half in binary
        RealCase{"%.1e", 0.25, "2.5e-001"}, RealCase{"%.0e", 2.5, "3e+000"},
        RealCase{"%9.3E", 1234.5, "1.235E+003"}, RealCase{"%12.3e", -1.5e-310, " -1.500e-310"},
        RealCase{"%E", 1e100, "1.000000E+100"}, RealCase{"%g", 0.0001, "0.0001"},
        RealCase{"%g", 123456789.0, "1.23457e+008"}, RealCase{"%g", 2.5, "2.5"},
        // Infinities and not-a-number.
        RealCase{"%8.3f", kInf, "     inf"}, RealCase{"%8.3f", -kInf, "    -inf"},
        RealCase{"%8.3f", kNan, "     nan"}, RealCase{"%8.3f", -kNan, "     nan"},
        RealCase{"%10.4e", kInf, "       inf"}, RealCase{"%10.4E", kNan, "       NAN"},
        RealCase{"%-6.2f|", kNan, "nan   |"}));

TEST(Format, IntegerCharacterAndStringConversions) {
    EXPECT_EQ(console::format("%2d+%5.2f", 51, 28.5), "51+28.50");
    EXPECT_EQ(console::format("%4d+%6.3f", -3, -50.0), "  -3+-50.000");
    EXPECT_EQ(console::format("%.2d", 5), "05");
    EXPECT_EQ(console::format("%c%s%%", 'x', "abc"), "xabc%");
    EXPECT_EQ(console::format("[%*d|%-*s]", 4, 7, 3, "a"), "[   7|a  ]");
    EXPECT_EQ(console::format("%.*f", 1, 0.05), "0.1");
    EXPECT_EQ(console::format("\260"), "\xB0");
}

}  // namespace
