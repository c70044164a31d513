// Where the lines go: standard output, or a file that only appears, whole, when the run
// succeeds. Until then the text is in a temporary file beside it, so a failed or interrupted
// run never leaves half a result over an earlier one.
#pragma once

#include <string>
#include <string_view>

namespace solvane::cli {

class Output {
 public:
  // Standard output.
  Output();
  // `path`, by way of a temporary file in the same folder. A path that exists and is not a
  // regular file (a device, a pipe) is written directly.
  explicit Output(const std::string& path);
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;
  // Removes the temporary file of an output that was never committed.
  ~Output();

  // Text waiting to be written; append to it, then call written().
  std::string& pending() { return pending_; }
  void written();
  void write(std::string_view text);
  // Writes what is pending and puts the file in place. Throws FileError on any failure.
  void commit();

 private:
  void flush();
  void remove_temporary();

  std::string name_;       // for messages
  std::string path_;       // where the result goes; empty for standard output
  std::string temporary_;  // empty when writing directly
  int fd_ = -1;
  bool committed_ = false;
  std::string pending_;
};

// Removes the temporary files of the running program when it is interrupted or terminated.
void remove_temporaries_on_signals();

}  // namespace solvane::cli
