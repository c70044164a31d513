// The locales tests run under: made at configure time in a folder of the build (see
// tests/CMakeLists.txt), so that they exist whatever the machine has generated.
#pragma once

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

namespace solvane::testing {

inline constexpr const char* kCommaLocale = "de_DE.UTF-8";     // decimal point ","
inline constexpr const char* kNonAsciiLocale = "ps_AF.UTF-8";  // decimal point U+066B

// "LC_ALL=<name> LOCPATH=<folder>" for a program started by a shell.
inline std::string locale_environment(const std::string& name) {
  return "LC_ALL=" + name + " LOCPATH=" + SOLVANE_TEST_LOCALES;
}

// Runs the process under `name` (as the desktop program's toolkit does at start: the C library's
// locale and the environment both) for as long as it lives, then back to "C".
class UnderLocale {
 public:
  explicit UnderLocale(const std::string& name) {
    ::setenv("LOCPATH", SOLVANE_TEST_LOCALES, 1);
    ::setenv("LC_ALL", name.c_str(), 1);
    set = std::setlocale(LC_ALL, name.c_str()) != nullptr;
    EXPECT_TRUE(set) << "the test locale " << name << " is missing";
  }
  ~UnderLocale() {
    std::setlocale(LC_ALL, "C");
    ::unsetenv("LC_ALL");
    ::unsetenv("LOCPATH");
  }
  UnderLocale(const UnderLocale&) = delete;
  UnderLocale& operator=(const UnderLocale&) = delete;

  bool set = false;
};

}  // namespace solvane::testing
