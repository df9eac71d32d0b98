#include "comma_locale.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <cstring>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace suite_test {
namespace {

// True when the locale loads now and writes a comma as its decimal separator.
bool loads_with_comma(const std::string& name) {
    locale_t loaded = new_locale(name);
    if (loaded == static_cast<locale_t>(0)) return false;
    const bool comma = std::strcmp(nl_langinfo_l(RADIXCHAR, loaded), ",") == 0;
    freelocale(loaded);
    return comma;
}

}  // namespace

locale_t new_locale(const std::string& name) {
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler glibc_keeps_its_locale_path;
#endif
    return newlocale(LC_ALL_MASK, name.c_str(), static_cast<locale_t>(0));
}

std::string comma_locale(const std::string& name, std::string* why) {
    if (loads_with_comma(name)) return name;
    const char* made = SUITE_TEST_LOCALES_DIR;
    const char* before = std::getenv("LOCPATH");
    const std::string kept = before != nullptr ? before : "";
    setenv("LOCPATH", made, 1);
    if (loads_with_comma(name)) return name;
    if (before != nullptr) {
        setenv("LOCPATH", kept.c_str(), 1);
    } else {
        unsetenv("LOCPATH");
    }
    *why = "no locale " + name + " with a decimal comma on this machine, and the build could " +
           "not make one in " + made + " (localedef and the locales package are needed)";
    return std::string();
}

CommaLocale::CommaLocale(const std::string& name, LocaleReach reach) : reach_(reach) {
    const std::string found = comma_locale(name, &why_);
    if (found.empty()) return;
    if (reach_ == LocaleReach::process) {
        const char* before = setlocale(LC_ALL, nullptr);
        process_before_ = before != nullptr ? before : "C";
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
        thread_before_ = uselocale(thread_locale_);
    }
    set_ = true;
    if (std::strtod("1,5", nullptr) != 1.5) why_ = "the locale " + found + " reads no comma";
}

CommaLocale::~CommaLocale() {
    if (set_ && reach_ == LocaleReach::process) setlocale(LC_ALL, process_before_.c_str());
    if (set_ && reach_ == LocaleReach::thread) uselocale(thread_before_);
    if (thread_locale_ != static_cast<locale_t>(0)) freelocale(thread_locale_);
}

}  // namespace suite_test
