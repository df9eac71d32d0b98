/*
 * Tests the console formatter in three ways. Fixed tables give texts written out by hand: exact
 * binary halves rounded away from zero, three-digit exponents, inf and nan, and expansions of
 * denorm_min longer than the formatter's stack buffer. Randomized cases seed an mt19937_64 with a
 * fixed number, so a failure repeats. Each draws values and real formats and requires
 * console::format_real to equal the slow console_test::exact_format_real, while counting where
 * snprintf differs. Integer, character and string conversions are compared with snprintf directly.
 */
#include "format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <ostream>
#include <random>
#include <string>

#include "format_reference.h"

namespace {

// One table row: a format with exactly one real conversion, its argument and the whole text it
// must produce.
struct RealCase {
    const char* fmt;
    double value;
    const char* expected;
};

// Lets gtest name a failing parameter by its format and value rather than by the struct's bytes.
std::ostream& operator<<(std::ostream& os, const RealCase& c) {
    return os << c.fmt << " of " << c.value;
}

class FormatReal : public ::testing::TestWithParam<RealCase> {};

// The value is passed as the only argument, so each fmt must consume exactly one double.
TEST_P(FormatReal, PrintsTheSuitesRoundingAndExponents) {
    const RealCase& c = GetParam();
    EXPECT_EQ(console::format(c.fmt, c.value), c.expected) << c.fmt << " of " << c.value;
}

const double kInf = std::numeric_limits<double>::infinity();
const double kNan = std::numeric_limits<double>::quiet_NaN();

// Every tie is judged on the stored binary value. 0.125 is exact, so "%.2f" lands on a half and
// goes to 0.13, where a tie to even would give 0.12. 2.675 is stored slightly below the half and
// gives 2.67. A negative NaN loses its sign.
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

// Star arguments are consumed before the value: 4 and 7 give "   7", and 3 and "a" with '-' give
// "a  ". The byte 0xB0 outside any conversion passes through unchanged.
TEST(Format, IntegerCharacterAndStringConversions) {
    EXPECT_EQ(console::format("%2d+%5.2f", 51, 28.5), "51+28.50");
    EXPECT_EQ(console::format("%4d+%6.3f", -3, -50.0), "  -3+-50.000");
    EXPECT_EQ(console::format("%.2d", 5), "05");
    EXPECT_EQ(console::format("%c%s%%", 'x', "abc"), "xabc%");
    EXPECT_EQ(console::format("[%*d|%-*s]", 4, 7, 3, "a"), "[   7|a  ]");
    EXPECT_EQ(console::format("%.*f", 1, 0.05), "0.1");
    EXPECT_EQ(console::format("\260"), "\xB0");
}

// The smallest subnormal, 2^-1074 = 5^1074 / 10^1074, printed with all its
// digits (1074 decimals, 751 significant digits ending in ...265625) and with
// one digit fewer, where it lies exactly halfway and rounds away from zero.
// These texts are longer than the formatter's buffer on the stack.
TEST(Format, LongExpansionsOfTheSmallestSubnormal) {
    // denorm_min is 2^-1074; `leading` is the text every case must start with.
    const double tiny = std::numeric_limits<double>::denorm_min();
    const std::string leading = "0." + std::string(323, '0') + "4940656458412465";
    struct Case {
        const char* fmt;
        std::size_t length;
        std::string starts;
        std::string ends;
    };
    // Lengths follow from the digits. "%.1074f" is "0." plus 1074 decimals, which is 1076.
    // "%.750e" is one digit, the point, 750 digits and "e-324", which is 757. Dropping the final 5
    // of ...265625 is an exact half, so "%.1073f" ends ...263 and not ...262.
    const Case cases[] = {
        {"%.1074f", 1076, leading, "447265625"},
        {"%.1073f", 1075, leading, "44726563"},
        {"%.1100f", 1102, leading, "447265625" + std::string(26, '0')},
        {"%.750e", 757, "4.9406564584124654", "447265625e-324"},
        {"%.749e", 756, "4.9406564584124654", "44726563e-324"},
        {"%-.749E|", 757, "4.9406564584124654", "44726563E-324|"},
        {"%.751g", 757, "4.9406564584124654", "447265625e-324"},
    };
    // Each case checks only the length, the prefix and the suffix; it does not compare whole texts
    // of about a thousand characters.
    for (const Case& c : cases) {
        const std::string text = console::format(c.fmt, tiny);
        EXPECT_EQ(text.size(), c.length) << c.fmt;
        EXPECT_EQ(text.substr(0, c.starts.size()), c.starts) << c.fmt;
        // The size test comes first so that compare is never given a start before the string. A
        // failure shows the last 30 characters.
        EXPECT_TRUE(text.size() >= c.ends.size() &&
                    text.compare(text.size() - c.ends.size(), c.ends.size(), c.ends) == 0)
            << c.fmt << ": ..." << text.substr(text.size() > 30 ? text.size() - 30 : 0);
    }
}

}  // namespace

namespace {

// The randomized comparison with the exact, slow reference. Each case draws its
// values from one source, and every value is printed in a randomly chosen real
// format (conversion, precision, width, flags); the two texts must be equal.
struct RandomFormat {
    char conversion;
    // -1 means no precision is written, leaving the conversion's default.
    int precision;
    int width;
    std::string flags;
};

// The number and order of rng() calls here fix every later draw of a seeded case, so adding or
// reordering a draw changes all the values a case tests.
RandomFormat random_format(std::mt19937_64& rng) {
    static const char kConversions[] = {'f', 'F', 'e', 'E', 'g', 'G'};
    static const char kFlags[] = {'-', '+', ' ', '0', '#'};
    RandomFormat f;
    f.conversion = kConversions[rng() % 6];
    // Usually -1..10. One draw in 50 replaces it with 0..39 to reach long expansions.
    f.precision = static_cast<int>(rng() % 12) - 1;  // -1: the default of six
    if (rng() % 50 == 0) {
        f.precision = static_cast<int>(rng() % 40);
    }
    // A third of formats have width 0; the rest have 0..15.
    f.width = rng() % 3 == 0 ? 0 : static_cast<int>(rng() % 16);
    for (char flag : kFlags) {
        // Each flag is kept with chance 1/6, in the fixed order of kFlags.
        if (rng() % 6 == 0) {
            f.flags.push_back(flag);
        }
    }
    return f;
}

// Compares `count` values from `draw`; answers how many of them the C library
// prints differently (ties it rounds to even, or the exponent's digits), so a
// case can show that it met such values.
template <typename Draw>
int compare_with_reference(int count, std::uint64_t seed, Draw draw) {
    std::mt19937_64 rng(seed);
    int differs_from_printf = 0;
    int failures = 0;
    // The loop stops drawing after 20 mismatches so that a broken formatter does not flood the
    // log.
    for (int i = 0; i < count && failures < 20; ++i) {
        const double value = draw(rng);
        const RandomFormat f = random_format(rng);
        const std::string fast =
            console::format_real(value, f.conversion, f.precision, f.width, f.flags.c_str());
        const std::string exact = console_test::exact_format_real(value, f.conversion, f.precision,
                                                                  f.width, f.flags.c_str());
        if (fast != exact) {
            ++failures;
            // The value is also printed as a hexfloat, which gives its exact bits for a repeat.
            ADD_FAILURE() << "%" << f.flags << f.width << "." << f.precision << f.conversion
                          << " of " << std::hexfloat << value << std::defaultfloat << " (" << value
                          << "): " << fast << " instead of " << exact;
        }
        // Rebuilds the same format for snprintf; it only feeds the returned count and never fails
        // the test.
        std::string c_format = "%" + f.flags + std::to_string(f.width);
        if (f.precision >= 0) {
            c_format += "." + std::to_string(f.precision);
        }
        c_format.push_back(f.conversion);
        char c_text[128];
        std::snprintf(c_text, sizeof c_text, c_format.c_str(), value);
        differs_from_printf += exact != c_text ? 1 : 0;
    }
    return differs_from_printf;
}

double from_bits(std::uint64_t bits) {
    double value;
    // memcpy reinterprets the 64 bits, including patterns that are NaN, infinities or subnormals.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

TEST(FormatRandomized, AnyBitPatternMatchesTheExactMethod) {
    // Uniform bits give mostly huge or tiny magnitudes, with NaNs and infinities among them.
    compare_with_reference(60000, 1, [](std::mt19937_64& rng) { return from_bits(rng()); });
}

TEST(FormatRandomized, ReportSizedValuesMatchTheExactMethod) {
    // Magnitudes up to 10 times 10^-6..10^9, the range of ordinary report figures.
    compare_with_reference(80000, 2, [](std::mt19937_64& rng) {
        std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
        std::uniform_int_distribution<int> exponent(-6, 9);
        return mantissa(rng) * std::pow(10.0, exponent(rng));
    });
}

// Values with few significant bits, odd * 5^a * 2^b: among them every kind of
// exact half, at a decimal place left or right of the point.
TEST(FormatRandomized, ExactHalvesMatchTheExactMethod) {
    // Odd 1..3999 times 5^0..5^20, scaled by 2^-40..2^40. Such values have few bits and end after
    // a few decimals: 1 scaled by 2^-3 is 0.125, which "%.2f" puts exactly on a half.
    const int differing = compare_with_reference(100000, 3, [](std::mt19937_64& rng) {
        const double odd = static_cast<double>((rng() % 2000) * 2 + 1);
        const double five = std::pow(5.0, static_cast<double>(rng() % 21));
        const double value = std::ldexp(odd * five, static_cast<int>(rng() % 81) - 40);
        return rng() % 2 ? value : -value;
    });
    // The C library rounds such halves to even: the case met many of them.
    EXPECT_GT(differing, 1000);
}

TEST(FormatRandomized, SubnormalAndExtremeValuesMatchTheExactMethod) {
    // Four kinds, chosen in turn by rng() % 4 and aimed at the ends of the double range.
    compare_with_reference(20000, 4, [](std::mt19937_64& rng) {
        switch (rng() % 4) {
        case 0:
            // A zero exponent field below bit 52 gives a subnormal, or zero.
            return from_bits(rng() % (std::uint64_t{1} << 52));  // subnormal
        case 1:
            // Exponent field 0x7FE with a random 52-bit fraction, the top 52 bits of one draw.
            return from_bits((std::uint64_t{0x7FE} << 52) | (rng() >> 12));  // largest binade
        case 2:
            // 1..64 units of 2^-1074 to 2^-1067: subnormals with only a few bits.
            return std::ldexp(static_cast<double>(rng() % 64 + 1),
                              -1074 + static_cast<int>(rng() % 8));
        default:
            // One step from 10^-20..10^19, toward zero or upward, which lands just across a power
            // of ten where the digit count changes.
            return std::nextafter(std::pow(10.0, static_cast<double>(rng() % 40) - 20),
                                  rng() % 2 ? 0.0 : 1e300);
        }
    });
}

// Integer, character and string conversions are the C library's.
TEST(FormatRandomized, IntegerAndTextConversionsMatchTheCLibrary) {
    std::mt19937_64 rng(5);
    static const char kFlags[] = {'-', '+', ' ', '0'};
    // The spec draws each flag with chance 1/5, a width of 0..13 half the time and a precision of
    // 0..11 a third of the time.
    for (int i = 0; i < 100000; ++i) {
        std::string spec = "%";
        for (char flag : kFlags) {
            if (rng() % 5 == 0) {
                spec.push_back(flag);
            }
        }
        if (rng() % 2) {
            spec += std::to_string(rng() % 14);
        }
        if (rng() % 3 == 0) {
            spec += "." + std::to_string(rng() % 12);
        }
        char c_text[128];
        std::string ours;
        switch (rng() % 5) {
        case 0: {
            // Shifting by 0..63 yields numbers from the full width down to zero, so every digit
            // count occurs.
            const int v = static_cast<int>(rng() >> (rng() % 64));
            const std::string f = spec + "d";
            std::snprintf(c_text, sizeof c_text, f.c_str(), v);
            ours = console::format(f.c_str(), v);
            break;
        }
        case 1: {
            const long long v = static_cast<long long>(rng() >> (rng() % 64));
            const std::string f = spec + "lli";
            std::snprintf(c_text, sizeof c_text, f.c_str(), v);
            ours = console::format(f.c_str(), v);
            break;
        }
        case 2: {
            const unsigned v = static_cast<unsigned>(rng() >> (rng() % 64));
            const std::string f = spec + "u";
            std::snprintf(c_text, sizeof c_text, f.c_str(), v);
            ours = console::format(f.c_str(), v);
            break;
        }
        case 3: {
            // The empty text exercises width and precision with nothing to print.
            const char* texts[] = {"", "a", "abc", "Station", "a longer text of words"};
            const char* v = texts[rng() % 5];
            const std::string f = spec + "s";
            std::snprintf(c_text, sizeof c_text, f.c_str(), v);
            ours = console::format(f.c_str(), v);
            break;
        }
        default: {
            const char v = static_cast<char>('a' + rng() % 26);
            std::string f = spec;
            const std::size_t point = f.find('.');
            if (point != std::string::npos) {
                f.erase(point);  // a precision means nothing to %c
            }
            f += "c";
            std::snprintf(c_text, sizeof c_text, f.c_str(), v);
            ours = console::format(f.c_str(), v);
            break;
        }
        }
        // ASSERT stops at the first mismatch, so a difference is reported once rather than
        // thousands of times.
        ASSERT_EQ(ours, c_text) << "format " << spec;
    }
}

}  // namespace
