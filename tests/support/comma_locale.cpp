#include "comma_locale.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <cstring>

namespace suite_test {
namespace {

// True when the locale loads now and writes a comma as its decimal separator.
bool loads_with_comma(const std::string& name) {
    locale_t loaded = newlocale(LC_ALL_MASK, name.c_str(), static_cast<locale_t>(0));
    if (loaded == static_cast<locale_t>(0)) return false;
    const bool comma = std::strcmp(nl_langinfo_l(RADIXCHAR, loaded), ",") == 0;
    freelocale(loaded);
    return comma;
}

}  // namespace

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

}  // namespace suite_test
