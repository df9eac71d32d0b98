// Letter case by the rules of ASCII (platform/ascii_case.h) and CString's case functions, which
// follow them: the same answers in the "C" locale and on Turkish and Azerbaijani desktops,
// where the C library's own case functions take 'i' and 'I' for no pair, and in an 8-bit
// Turkish locale, where they change the case of bytes above 0x7F as well.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "comma_locale.h"
#include "platform/ascii_case.h"
#include "platform/cstring.h"

using featplot_platform::compare_without_case;
using featplot_platform::equal_without_case;
using featplot_platform::starts_without_case;

namespace {

// Two texts and how the first sorts against the second.
struct Order {
    const char* a;
    const char* b;
    int order;
};
const Order kOrders[] = {
    {"DRIVER", "Driver", 0},
    {"FileDsn", "FILEDSN", 0},
    {"I", "i", 0},
    {"INLET GRATE", "inlet grate", 0},
    {"Feature Name", "FEATURE NAME", 0},
    {"", "", 0},
    {"HEADWALL", "INLET GRATE", -1},
    {"INLET GRATE", "headwall", 1},
    {"iron pipe", "INLET GRATE", 1},
    {"Inlet", "INLET GRATE", -1},  // a text that starts the other comes first
    {"", "a", -1},
    {"GRADE_5", "GRADEX5", -1},  // '_' (0x5F) before 'x' (0x78), though after 'X' (0x58)
    {"@", "a", -1},              // '@' and '[' next to A and Z are no letters
    {"[", "z", -1},
    {"`", "A", -1},  // '`' and '{' next to a and z neither
    {"{", "Z", 1},
    // Bytes above 0x7F have no case and sort after every ASCII byte: UTF-8 "Ü" and "ü", the
    // dotted capital I and dotless i, and 8-bit (ISO 8859-9) "é", "É", "İ" and "ı".
    {"\xC3\x9C", "\xC3\xBC", -1},
    {"\xC4\xB0", "i", 1},
    {"\xC4\xB1", "I", 1},
    {"\xE9", "\xC9", 1},
    {"\xDD", "i", 1},
    {"\xFD", "I", 1},
    {"z", "\x80", -1},
};

// A text with its upper and lower case.
struct Cases {
    const char* text;
    const char* upper;
    const char* lower;
};
const Cases kCases[] = {
    {"Driver=SQLite3;FileDsn=x", "DRIVER=SQLITE3;FILEDSN=X", "driver=sqlite3;filedsn=x"},
    {"Inlet grate", "INLET GRATE", "inlet grate"},
    {"@AZ[`az{", "@AZ[`AZ{", "@az[`az{"},
    {"\xC3\x9C"
     "ber \xC4\xB1\xC4\xB0 i",
     "\xC3\x9C"
     "BER \xC4\xB1\xC4\xB0 I",
     "\xC3\x9C"
     "ber \xC4\xB1\xC4\xB0 i"},
    {"\xE9t\xE9 \xDD\xFD \xC9", "\xE9T\xE9 \xDD\xFD \xC9", "\xE9t\xE9 \xDD\xFD \xC9"},
};

// A text, a start of it in another case or not, and whether it starts the text.
struct Start {
    const char* text;
    const char* prefix;
    bool starts;
};
const Start kStarts[] = {
    {"ODBC;Driver=SQLite3", "odbc;", true},
    {"INLET GRATE", "inl", true},
    {"iron pipe", "IRON", true},
    {"Inlet", "INLET GRATE", false},
    {"\xC4\xB1ron", "iron", false},
    {"\xDDnlet", "inlet", false},
    {"anything", "", true},
};

void expect_ascii_rules() {
    for (const Order& o : kOrders) {
        SCOPED_TRACE(testing::Message() << '"' << o.a << "\" against \"" << o.b << '"');
        EXPECT_EQ(compare_without_case(o.a, o.b), o.order);
        EXPECT_EQ(compare_without_case(o.b, o.a), -o.order);
        EXPECT_EQ(equal_without_case(o.a, o.b), o.order == 0);
        EXPECT_EQ(CString(o.a).CompareNoCase(o.b), o.order);
        EXPECT_EQ(CString(o.b).CompareNoCase(o.a), -o.order);
    }
    for (const Cases& c : kCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CString(c.text).MakeUpper().str(), c.upper);
        EXPECT_EQ(CString(c.text).MakeLower().str(), c.lower);
    }
    for (const Start& s : kStarts) {
        SCOPED_TRACE(testing::Message()
                     << '"' << s.text << "\" starting with \"" << s.prefix << '"');
        EXPECT_EQ(starts_without_case(s.text, s.prefix), s.starts);
    }
}

TEST(AsciiCase, InTheCLocale) {
    expect_ascii_rules();
}

// Desktops whose locale has Turkish case rules: Turkish and Azerbaijani in UTF-8, and Turkish
// in its 8-bit character set, for the process or for the calling thread alone.
const suite_test::TurkishHost kHosts[] = {
    {"tr_TR.UTF-8", suite_test::LocaleReach::process},
    {"tr_TR.UTF-8", suite_test::LocaleReach::thread},
    {"az_AZ.UTF-8", suite_test::LocaleReach::process},
    {"az_AZ.UTF-8", suite_test::LocaleReach::thread},
    {"tr_TR.ISO-8859-9", suite_test::LocaleReach::process},
    {"tr_TR.ISO-8859-9", suite_test::LocaleReach::thread},
};

class AsciiCaseOnATurkishDesktop : public ::testing::TestWithParam<suite_test::TurkishHost> {};

TEST_P(AsciiCaseOnATurkishDesktop, AsInTheCLocale) {
    suite_test::TurkishLocale host(GetParam().locale, GetParam().reach);
    if (!host.ready()) GTEST_SKIP() << host.why();
    expect_ascii_rules();
}

INSTANTIATE_TEST_SUITE_P(Hosts, AsciiCaseOnATurkishDesktop, ::testing::ValuesIn(kHosts),
                         [](const auto& info) {
                             std::string name = info.param.locale;
                             for (char& ch : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             }
                             return name + (info.param.reach == suite_test::LocaleReach::process
                                                ? "_process"
                                                : "_thread");
                         });

}  // namespace
