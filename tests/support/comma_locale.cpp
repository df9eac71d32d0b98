/*
 * Finds a locale that follows a rule (numbers read with a decimal comma, or 'i' and 'I' that are
 * no case pair), and can hold it for a test. It tries the machine's own locales first, then points
 * LOCPATH at the build's locale folder and tries again. DesktopLocale sets the found locale for
 * the process or the calling thread and checks the live C library against the rule. It puts the
 * earlier locale back when it is destroyed.
 */
#include "comma_locale.h"

#include <langinfo.h>
#include <locale.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace suite_test {
namespace {

// True when the C library follows the rule under the locale loaded.
bool follows(LocaleRule rule, locale_t loaded) {
    if (rule == LocaleRule::decimal_comma) {
        // Asks the locale object directly, so the process and thread locales are left untouched.
        return std::strcmp(nl_langinfo_l(RADIXCHAR, loaded), ",") == 0;
    }
    return toupper_l('i', loaded) != 'I' && tolower_l('I', loaded) != 'i';
}

// True when the C library follows the rule in the calling thread's locale now.
bool follows_now(LocaleRule rule) {
    // Under a locale with a decimal point, strtod stops at the comma and gives 1.0, so only a
    // comma locale gives 1.5.
    if (rule == LocaleRule::decimal_comma) return std::strtod("1,5", nullptr) == 1.5;
    return std::toupper('i') != 'I' && std::tolower('I') != 'i';
}

const char* rule_words(LocaleRule rule) {
    return rule == LocaleRule::decimal_comma ? "with a decimal comma" : "with Turkish case rules";
}

// True when the locale loads now and follows the rule.
bool loads_following(const std::string& name, LocaleRule rule) {
    locale_t loaded = new_locale(name);
    if (loaded == static_cast<locale_t>(0)) return false;
    const bool found = follows(rule, loaded);
    freelocale(loaded);
    return found;
}

// The machine's locale, else the one the build made.
std::string desktop_locale(const std::string& name, LocaleRule rule, std::string* why) {
    // The machine's own locale wins, and LOCPATH is not touched when it loads.
    if (loads_following(name, rule)) return name;
    const char* made = SUITE_TEST_LOCALES_DIR;
    const char* before = std::getenv("LOCPATH");
    // The old value is copied first, because the pointer from getenv may be overwritten by the
    // setenv below.
    const std::string kept = before != nullptr ? before : "";
    setenv("LOCPATH", made, 1);
    // On success LOCPATH keeps pointing at the build folder, so later newlocale calls and child
    // processes find the same locale.
    if (loads_following(name, rule)) return name;
    if (before != nullptr) {
        setenv("LOCPATH", kept.c_str(), 1);
    } else {
        unsetenv("LOCPATH");
    }
    *why = "no locale " + name + " " + rule_words(rule) + " on this machine, and the build " +
           "could not make one in " + made + " (localedef and the locales package are needed)";
    return std::string();
}

}  // namespace

locale_t new_locale(const std::string& name) {
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler glibc_keeps_its_locale_path;
#endif
    return newlocale(LC_ALL_MASK, name.c_str(), static_cast<locale_t>(0));
}

std::string comma_locale(const std::string& name, std::string* why) {
    return desktop_locale(name, LocaleRule::decimal_comma, why);
}

std::string turkish_locale(const std::string& name, std::string* why) {
    return desktop_locale(name, LocaleRule::turkish_case, why);
}

DesktopLocale::DesktopLocale(const std::string& name, LocaleReach reach, LocaleRule rule)
    : reach_(reach) {
    const std::string found = desktop_locale(name, rule, &why_);
    // An empty name means desktop_locale has already put the reason in why_, so ready() answers
    // false.
    if (found.empty()) return;
    if (reach_ == LocaleReach::process) {
        const char* before = setlocale(LC_ALL, nullptr);
        // The name is copied, because a later setlocale may overwrite the string it returns.
        process_before_ = before != nullptr ? before : "C";
        // On failure set_ stays false, so the destructor restores nothing.
        if (setlocale(LC_ALL, found.c_str()) == nullptr) {
            why_ = "setlocale(LC_ALL, \"" + found + "\") failed";
            return;
        }
    } else {
        thread_locale_ = new_locale(found);
        if (thread_locale_ == static_cast<locale_t>(0)) {
            why_ = "newlocale(\"" + found + "\") failed";
            return;
        }
        // uselocale returns the thread's earlier locale, which may be LC_GLOBAL_LOCALE; the
        // destructor reinstates it.
        thread_before_ = uselocale(thread_locale_);
    }
    // set_ is raised before the rule check, so a locale that fails the check is still undone at
    // the end.
    set_ = true;
    // why_ is set here without undoing the locale; ready() then turns false and the test can skip.
    if (!follows_now(rule)) {
        why_ =
            "the locale " + found +
            (rule == LocaleRule::decimal_comma ? " reads no comma" : " keeps 'i' and 'I' a pair");
    }
}

DesktopLocale::~DesktopLocale() {
    if (set_ && reach_ == LocaleReach::process) setlocale(LC_ALL, process_before_.c_str());
    if (set_ && reach_ == LocaleReach::thread) uselocale(thread_before_);
    // The locale is freed only after uselocale has switched the thread away from it; freeing a
    // locale still in use would be undefined.
    if (thread_locale_ != static_cast<locale_t>(0)) freelocale(thread_locale_);
}

}  // namespace suite_test
