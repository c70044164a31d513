// Where the lines go: standard output, or a file that only appears, whole, when the run
// succeeds (see AtomicFile), so a failed or interrupted run never leaves half a result over an
// earlier one.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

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
  // commit() in two steps, for the files of a run (see RunOutputs): finish() writes what is
  // pending and puts every byte on disk beside the file, put_in_place() gives it the file's name.
  void finish();
  void put_in_place();

 private:
  void flush();
  [[noreturn]] void fail(const std::string& why) const;

  std::string name_;                  // for messages
  std::unique_ptr<AtomicFile> file_;  // none for standard output
  std::string pending_;
};

// The files a run writes, put in place together once every one is whole: a run that fails
// leaves every earlier file as it was, and none of its own.
class RunOutputs {
 public:
  // `lines` is where the run's lines go, written as they come; the other outputs wait.
  explicit RunOutputs(std::unique_ptr<Output> lines);
  Output& lines() { return *outputs_.front(); }
  void add(std::unique_ptr<Output> output);
  // Finishes every output, the lines first, then puts every file in place. Throws FileError on
  // any failure.
  void commit();

 private:
  std::vector<std::unique_ptr<Output>> outputs_;
};

}  // namespace solvane::cli
