// Where the lines go: standard output, or a file that only appears, whole, when the run
// succeeds (see AtomicFile), so a failed or interrupted run never leaves half a result over an
// earlier one.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/atomic_file.h"

namespace solvane::cli {

class Output {
 public:
  // Standard output.
  Output();
  // The file at `path`. Throws FileError when it cannot be written.
  explicit Output(const std::string& path);
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  // Text waiting to be written; append to it, then call written().
  std::string& pending() { return pending_; }
  void written();
  void write(std::string_view text);
  // Writes what is pending and puts the file in place. Throws FileError on any failure.
  void commit();

 private:
  void flush();
  [[noreturn]] void fail(const std::string& why) const;

  std::string name_;                  // for messages
  std::unique_ptr<AtomicFile> file_;  // none for standard output
  std::string pending_;
};

}  // namespace solvane::cli
