// The two ways what a user gives can fail, for both programs and the Python module alike: a value
// that cannot be used (an option's, a pKa file's), and an input that cannot be read or is not
// what it should be (a sequence file). Each message says what and why, naming the file or the
// option.
#pragma once

#include <stdexcept>
#include <string>

namespace solvane {

struct UsageError : std::invalid_argument {
  using std::invalid_argument::invalid_argument;
};

struct FileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// An input that does not begin as a sequence file does, with ">"; `holds_no_title` when its
// first bytes are text that holds no ">" anywhere, as a plain list of sequences is.
struct TitleMissing : FileError {
  TitleMissing(const std::string& message, bool no_title)
      : FileError(message), holds_no_title(no_title) {}
  bool holds_no_title;
};

// The text of the C library's error number, for messages.
std::string system_error_text(int error_number);

// A byte of quoted input as a message shows it: itself, or for a control character an escape
// ("\0", "\t", "\x1B"), which neither ends the message nor reaches the terminal as a command.
std::string printable(char c);

}  // namespace solvane
