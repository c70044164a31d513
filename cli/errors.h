// The two ways a run fails, each with its exit status: a command line (or pKa file) that cannot
// be used, and an input or output that cannot be read or written.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace solvane::cli {

inline constexpr std::string_view kProgramName = "solvane-titrate";

inline constexpr int kExitFileError = 1;
inline constexpr int kExitUsageError = 2;

struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct FileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The text of the C library's error number, for messages.
std::string system_error_text(int error_number);

}  // namespace solvane::cli
