// Locales of desktops that the suite must work on: locales whose decimal separator is a comma
// (German, French), and Turkish and Azerbaijani locales, in which 'i' and 'I' are no case pair
// of the C library (the dotless i and the dotted capital I are their partners, neither of them
// one byte in UTF-8). The machine's own are used where it has them; elsewhere the build makes
// them with localedef in a folder of the build tree (tests/support/make_test_locales.sh), and
// the first call that needs them points LOCPATH there, for the test process and the programs it
// starts.
//
//     std::string why;
//     const std::string german = suite_test::comma_locale("de_DE.UTF-8", &why);
//     if (german.empty()) GTEST_SKIP() << why;
//     setlocale(LC_ALL, german.c_str());            // or newlocale, or LC_ALL for a child
//
// A test that plays a host in such a locale holds a CommaLocale (or a TurkishLocale) for its
// length:
//
//     suite_test::CommaLocale host("fr_FR.UTF-8", suite_test::LocaleReach::thread);
//     if (!host.ready()) GTEST_SKIP() << host.why();
#pragma once

#include <locale.h>

#include <ostream>
#include <string>

namespace suite_test {

// The locale's name, ready for setlocale, newlocale and a child's LC_ALL, once it is known to
// write a comma between a number's whole and its fraction; empty, with the reason in *why,
// where it cannot be had.
std::string comma_locale(const std::string& name, std::string* why);

// The locale's name, ready for setlocale, newlocale and a child's LC_ALL, once it is known to
// follow Turkish case rules: the C library's toupper('i') is not 'I' in it, nor tolower('I')
// 'i'. Empty, with the reason in *why, where it cannot be had. tr_TR.UTF-8, az_AZ.UTF-8 and the
// 8-bit tr_TR.ISO-8859-9 (in which bytes above 0x7F change case too) are made by the build.
std::string turkish_locale(const std::string& name, std::string* why);

// newlocale(LC_ALL_MASK, name, 0), for a locale of comma_locale or turkish_locale. glibc's newlocale never frees
// its copy of LOCPATH, which a sanitizer build's leak check would report as the test's: that
// allocation is left out of it.
locale_t new_locale(const std::string& name);

// Where a host's locale holds: the whole process (setlocale(LC_ALL, ...), as a desktop program
// sets it from the environment with setlocale(LC_ALL, "")) or the calling thread alone
// (uselocale).
enum class LocaleReach {
    process,
    thread
};

// A host on a desktop in a locale, for tables that tests run over.
struct DesktopHost {
    const char* locale;
    LocaleReach reach;
};
using CommaHost = DesktopHost;
using TurkishHost = DesktopHost;

// Hosts on a German or French desktop.
inline const CommaHost kCommaHosts[] = {
    {"de_DE.UTF-8", LocaleReach::process},
    {"fr_FR.UTF-8", LocaleReach::process},
    {"de_DE.UTF-8", LocaleReach::thread},
    {"fr_FR.UTF-8", LocaleReach::thread},
};
// Hosts on a Turkish desktop.
inline const TurkishHost kTurkishHosts[] = {
    {"tr_TR.UTF-8", LocaleReach::process},
    {"tr_TR.UTF-8", LocaleReach::thread},
};
inline void PrintTo(const DesktopHost& host, std::ostream* out) {
    *out << host.locale
         << (host.reach == LocaleReach::process ? " for the process" : " for the thread");
}
// A test name for the host: "de_DE_process".
inline std::string test_name(const DesktopHost& host) {
    return std::string(host.locale).substr(0, 5) +
           (host.reach == LocaleReach::process ? "_process" : "_thread");
}

// What a desktop's locale must show before a test relies on it.
enum class LocaleRule {
    decimal_comma,  // numbers read with a comma (strtod("1,5") is 1.5)
    turkish_case    // toupper('i') is not 'I', nor tolower('I') 'i'
};

// The locale set for as long as the object lives; the locale before is put back at its end.
// Once it is set, the C library is checked to follow the locale's rule for the process or the
// thread, so that a test cannot pass for want of the locale it meant to try.
class DesktopLocale {
public:
    DesktopLocale(const std::string& name, LocaleReach reach, LocaleRule rule);
    ~DesktopLocale();
    DesktopLocale(const DesktopLocale&) = delete;
    DesktopLocale& operator=(const DesktopLocale&) = delete;

    bool ready() const { return why_.empty(); }
    const std::string& why() const { return why_; }

private:
    LocaleReach reach_;
    std::string why_;
    std::string process_before_;  // setlocale(LC_ALL) before, for the process
    locale_t thread_locale_ = static_cast<locale_t>(0);
    locale_t thread_before_ = static_cast<locale_t>(0);
    bool set_ = false;
};

// A German or French locale, whose numbers are read with a comma.
class CommaLocale : public DesktopLocale {
public:
    CommaLocale(const std::string& name, LocaleReach reach)
        : DesktopLocale(name, reach, LocaleRule::decimal_comma) {}
};

// A Turkish or Azerbaijani locale, whose 'i' and 'I' are no case pair.
class TurkishLocale : public DesktopLocale {
public:
    TurkishLocale(const std::string& name, LocaleReach reach)
        : DesktopLocale(name, reach, LocaleRule::turkish_case) {}
};

}  // namespace suite_test
