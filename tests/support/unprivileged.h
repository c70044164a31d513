// Permissions bind every user but the superuser, as whom CI runs the tests: a check of what
// happens when a file may not be read or written is made as the unprivileged user "nobody".
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace solvane::testing {

inline constexpr const char* kUnprivileged = "setpriv --reuid=65534 --regid=65534 --clear-groups";

// What to put before a command so that it runs as an unprivileged user: nothing when the tests
// already run as one.
inline std::string unprivileged_prefix() {
  return ::geteuid() == 0 ? std::string(kUnprivileged) + " " : std::string();
}

// Run by the superuser, starts the current test again in a child process as the unprivileged
// user, expects it to pass, and returns true: the caller then ends its own run of the test.
// Returns false when the tests already run as an unprivileged user, who goes on with the test.
inline bool rerun_unprivileged() {
  if (::geteuid() != 0) return false;
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string command = std::string(kUnprivileged) + " '" + self + "' --gtest_filter='" +
                              info->test_suite_name() + "." + info->name() + "' > /dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0) << "as an unprivileged user: " << command;
  return true;
}

}  // namespace solvane::testing
