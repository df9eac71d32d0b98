// The reader of decimal numbers: what strtod reads in the C locale, in every locale.
#include "decimal.h"

#include <gtest/gtest.h>
#include <locale.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "comma_locale.h"

namespace {

struct Case {
    const char* text;
    double expected;
};

const double kInf = std::numeric_limits<double>::infinity();

// Worked out by hand: the decimal value, and for the texts out of range what strtod answers
// (an infinity above the largest double, a zero below the smallest subnormal, each signed).
const Case kNumbers[] = {
    {"1.65", 1.65},
    {"-1.65", -1.65},
    {"+4.5", 4.5},
    {"12.", 12.0},
    {".5", 0.5},
    {"-.5", -0.5},
    {"0001.5000", 1.5},
    {"12.50", 12.5},
    {"845.915", 845.915},
    {"1e3", 1000.0},
    {"2.5E-2", 0.025},
    {"7e+0", 7.0},
    {"0", 0.0},
    {"-0", -0.0},
    {"1e400", kInf},
    {"-1e400", -kInf},
    {"0.00001e309", 1e304},
    {"1000e305", 1e308},
    {"10000e305", kInf},
    {"1e-400", 0.0},
    {"-1e-400", -0.0},
    {"0.001e-321", 0.0},  // 1e-324, below half the smallest subnormal
    {"1e-320", 1e-320},
    {"123e-325", 1.23e-323},
    {"1e99999999999999999999999", kInf},
    {"0.0000e99999999999999999999999", 0.0},
};

void expect_read_as_c_reads(const char* why) {
    for (const Case& c : kNumbers) {
        double value = -99;
        ASSERT_TRUE(console::read_decimal(c.text, &value)) << why << ": " << c.text;
        EXPECT_EQ(value, c.expected) << why << ": " << c.text;
        EXPECT_EQ(std::signbit(value), std::signbit(c.expected)) << why << ": " << c.text;
    }
}

TEST(ReadDecimal, ReadsWhatTheCLocaleReads) {
    expect_read_as_c_reads("C locale");
    for (const Case& c : kNumbers) {
        EXPECT_EQ(std::strtod(c.text, nullptr), c.expected) << "strtod: " << c.text;
    }
}

TEST(ReadDecimal, RefusesWhatIsNotOnePlainNumber) {
    const char* texts[] = {"",     ".",   "+",    "-",    "1,65",  "1.6.5", " 1.5",
                           "1.5 ", "1e",  "1e+",  "e5",   "--1",   "+-1",   "0x1p3",
                           "inf",  "nan", "1.5x", "1e5.", "1 000", "١٢٣"};
    for (const char* text : texts) {
        double value = 42;
        EXPECT_FALSE(console::read_decimal(text, &value)) << text;
        EXPECT_EQ(value, 42) << text;
    }
}

// A host that set a comma locale for the process, or for the calling thread only, changes
// nothing: "1.65" is 1.65 and "1,65" is no number.
TEST(ReadDecimal, ReadsAPointInACommaLocale) {
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8"}) {
        std::string why;
        const std::string comma = suite_test::comma_locale(name, &why);
        if (comma.empty()) GTEST_SKIP() << why;

        ASSERT_NE(setlocale(LC_ALL, comma.c_str()), nullptr);
        ASSERT_EQ(std::strtod("1,65", nullptr), 1.65) << "the locale reads a comma";
        expect_read_as_c_reads(name);
        double value = 42;
        EXPECT_FALSE(console::read_decimal("1,65", &value));
        setlocale(LC_ALL, "C");

        locale_t thread_locale = suite_test::new_locale(comma);
        ASSERT_NE(thread_locale, static_cast<locale_t>(0));
        const locale_t before = uselocale(thread_locale);
        ASSERT_EQ(std::strtod("1.65", nullptr), 1.0) << "the thread's locale reads a comma";
        expect_read_as_c_reads(name);
        uselocale(before);
        freelocale(thread_locale);
    }
}

}  // namespace
