// Locales whose decimal separator is a comma, for tests that must hold on a German or French
// desktop. The machine's own are used where it has them; elsewhere the build makes them with
// localedef in a folder of the build tree (tests/support/make_test_locales.sh), and the first
// call that needs them points LOCPATH there, for the test process and the programs it starts.
//
//     std::string why;
//     const std::string german = suite_test::comma_locale("de_DE.UTF-8", &why);
//     if (german.empty()) GTEST_SKIP() << why;
//     setlocale(LC_ALL, german.c_str());            // or newlocale, or LC_ALL for a child
#pragma once

#include <string>

namespace suite_test {

// The locale's name, ready for setlocale, newlocale and a child's LC_ALL, once it is known to
// write a comma between a number's whole and its fraction; empty, with the reason in *why,
// where it cannot be had.
std::string comma_locale(const std::string& name, std::string* why);

}  // namespace suite_test
