#include "frame.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct SplitCase {
    double station;
    int hundreds;
    double remainder;
    const char* english;  // "%2d+%5.2f"
};

std::ostream& operator<<(std::ostream& os, const SplitCase& c) {
    return os << "station " << c.station;
}

class StationSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(StationSplit, SplitsAtTheHundreds) {
    const SplitCase& c = GetParam();
    console::split_station(3, c.station);
    EXPECT_EQ(console::station_hundreds[3], c.hundreds);
    EXPECT_NEAR(console::station_remainder[3], c.remainder, 1e-9);
    EXPECT_EQ(
        console::format("%2d+%5.2f", console::station_hundreds[3], console::station_remainder[3]),
        c.english);
    EXPECT_EQ(console::station_part(c.station, 1), c.hundreds);
    EXPECT_NEAR(console::station_part(c.station, 2), c.remainder, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StationSplit,
    ::testing::Values(SplitCase{5128.50, 51, 28.50, "51+28.50"},
                      SplitCase{5199.996, 52, 0.0, "52+ 0.00"},
                      SplitCase{100.0, 1, 0.0, " 1+ 0.00"}, SplitCase{-50.0, 0, -50.0, " 0+-50.00"},
                      // A remainder of 99.995 does not carry (and prints rounded up).
                      SplitCase{99.995, 0, 99.995, " 0+100.00"},
                      SplitCase{-5128.5, -51, -28.5, "-51+-28.50"}));

TEST(StationSplit, StaysDefinedBeyondTheRangeOfInt) {
    const auto huge = console::station_split(2e13);
    EXPECT_EQ(huge.hundreds, INT_MAX);
    const auto low = console::station_split(-2e13);
    EXPECT_EQ(low.hundreds, INT_MIN);
    const auto inf = console::station_split(std::numeric_limits<double>::infinity());
    EXPECT_EQ(inf.hundreds, INT_MAX);
    const auto nan = console::station_split(std::nan(""));
    EXPECT_EQ(nan.hundreds, 0);
    EXPECT_TRUE(std::isnan(nan.remainder));
}

TEST(TruncateToInt, TruncatesTowardZero) {
    EXPECT_EQ(console::truncate_to_int(2.9), 2);
    EXPECT_EQ(console::truncate_to_int(-2.9), -2);
    EXPECT_EQ(console::truncate_to_int(2147483646.9), 2147483646);
    EXPECT_EQ(console::truncate_to_int(-2147483648.5), INT_MIN);
    EXPECT_EQ(console::truncate_to_int(1e300), INT_MAX);
}

TEST(LeadingDouble, TakesTheLongestDecimalPrefixAfterWhiteSpace) {
    double v = -1.0;
    EXPECT_TRUE(console::leading_double("  12.5abc", v));
    EXPECT_EQ(v, 12.5);
    EXPECT_TRUE(console::leading_double("-3e2x", v));
    EXPECT_EQ(v, -300.0);
    EXPECT_TRUE(console::leading_double("7e+", v));
    EXPECT_EQ(v, 7.0);
    v = 4.0;
    EXPECT_FALSE(console::leading_double("inf", v));
    EXPECT_FALSE(console::leading_double("-.", v));
    EXPECT_FALSE(console::leading_double("", v));
    EXPECT_EQ(v, 4.0);
}

TEST(NumericHelpers, ReturnTheSecondArgumentOnATie) {
    const double zero = 0.0;
    const double negative_zero = -0.0;
    EXPECT_TRUE(std::signbit(console::max_double(zero, negative_zero)));
    EXPECT_FALSE(std::signbit(console::min_double(negative_zero, zero)));
    EXPECT_EQ(console::max_double(1.0, 2.0), 2.0);
    EXPECT_EQ(console::min_double(1.0, 2.0), 1.0);
    EXPECT_TRUE(std::isnan(console::max_double(1.0, std::nan(""))));
    EXPECT_EQ(console::max_double(std::nan(""), 1.0), 1.0);
    EXPECT_EQ(console::min3_double(3.0, 1.0, 2.0), 1.0);
    EXPECT_EQ(console::max3_double(3.0, 1.0, 2.0), 3.0);
}

}  // namespace

namespace {

// A number of any length converts as the C library converts the whole text,
// though only its first 800 significant digits are kept.
TEST(LeadingDouble, NumbersOfAnyLengthConvertAsTheirWholeText) {
    // 1 + 2^-53 lies halfway between 1 and the next double; a 1 some 950
    // digits further on puts it above halfway, where it rounds up.
    const std::string halfway = "1.00000000000000011102230246251565404236316680908203125";
    const std::string halfway_above = halfway + std::string(900, '0') + "1";
    const std::string texts[] = {
        std::string(1000, '9'),                                     // beyond the range: inf
        "0." + std::string(2000, '0') + "123e2000",                 // 0.123
        std::string(3000, '0') + "42.5",                            // leading zeros
        "1" + std::string(300, '0') + "." + std::string(500, '7'),  // 1e300 and fractions
        halfway,                                                    // to even: 1
        halfway_above,                                              // up: 1 + 2^-52
        "2.2250738585072011e-308" + std::string(1000, '0'),         // near the smallest normal
        "4.9406564584124654e-324",                                  // the smallest subnormal
        "-1e+" + std::string(50, '0') + "7",                        // a long exponent
        "1e-99999999999999999999",                                  // underflow to zero
    };
    for (const std::string& text : texts) {
        double value = -1.0;
        ASSERT_TRUE(console::leading_double(text + "x", value)) << text.substr(0, 40);
        const double expected = std::strtod(text.c_str(), nullptr);
        EXPECT_EQ(value, expected) << text.substr(0, 40);
        EXPECT_EQ(std::signbit(value), std::signbit(expected)) << text.substr(0, 40);
    }
}

// The decimal digits of m * 5^fives.
std::string digits_of(unsigned long long m, int fives) {
    std::vector<int> digits;  // least significant first
    for (; m > 0; m /= 10) {
        digits.push_back(static_cast<int>(m % 10));
    }
    for (int i = 0; i < fives; ++i) {
        int carry = 0;
        for (int& d : digits) {
            const int v = d * 5 + carry;
            d = v % 10;
            carry = v / 10;
        }
        for (; carry > 0; carry /= 10) {
            digits.push_back(carry % 10);
        }
    }
    std::string text;
    for (auto d = digits.rbegin(); d != digits.rend(); ++d) {
        text.push_back(static_cast<char>('0' + *d));
    }
    return text;
}

// The point halfway between the largest subnormal and the smallest normal
// double, (2^53 - 1) * 2^-1075 = (2^53 - 1) * 5^1075 / 10^1075, has 768
// significant digits, about the most a halfway point can have: all of them
// decide the rounding, so the reader must keep them all.
TEST(LeadingDouble, HalfwayPointWithAllItsDigitsRoundsAsAWhole) {
    const std::string halfway = digits_of((1ULL << 53) - 1, 1075);
    ASSERT_EQ(halfway.size(), 768u);
    const double smallest_normal = std::numeric_limits<double>::min();
    const double largest_subnormal = std::nextafter(smallest_normal, 0.0);
    struct Case {
        std::string text;
        double expected;
    };
    std::string below = halfway;  // halfway - 10^-1078: its last digits ...4999
    below.back() = static_cast<char>(below.back() - 1);
    const Case cases[] = {
        {halfway + "e-1075", smallest_normal},  // exactly halfway: to the even one
        {below + "999e-1078", largest_subnormal},
        {halfway + "0001e-1079", smallest_normal},
        {"0." + std::string(900, '0') + halfway + "e+593", smallest_normal},
    };
    for (const Case& c : cases) {
        double value = -1.0;
        ASSERT_TRUE(console::leading_double(c.text, value));
        EXPECT_EQ(value, c.expected) << c.text.substr(0, 40) << "..." << c.text.substr(760);
        EXPECT_EQ(value, std::strtod(c.text.c_str(), nullptr));
    }
}

}  // namespace
