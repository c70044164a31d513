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

// A byte of quoted input as a message shows it: itself, or for a control character an escape
// ("\0", "\t", "\x1B"), which neither ends the message nor reaches the terminal as a command.
std::string printable(char c);

}  // namespace solvane::cli
