// The program-wide table of open text files, addressed by number as the loaders and the
// report writer expect: the fixed number 1, or the first free number.
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/file_part.h"

namespace solvane {

class OpenFiles {
 public:
  static constexpr int kFixed = 1;
  static constexpr int kLastNumber = 511;

  OpenFiles();
  OpenFiles(const OpenFiles&) = delete;
  OpenFiles& operator=(const OpenFiles&) = delete;
  ~OpenFiles();

  // The lowest number not in use, or 0 when every number is taken.
  int free_number() const;
  bool is_open(int number) const;

  // Opening fails when the number is in use, out of range, or the path is not a regular file
  // (a folder or a device would read forever or not at all). `part` limits the reads to those
  // bytes of the file, which then reads as a file of its own.
  bool open_input(int number, const std::string& path, const FilePart& part = {});
  // Starts a new content for the file, which takes the place of the earlier one only when it is
  // committed (see AtomicFile). False, with error(), when it cannot be written, and for a pipe or
  // a device, on which a window would wait.
  bool open_output(int number, const std::string& path);
  // Puts an output's content in place and frees its number. False, with error(), when a write or
  // the replacement failed: the earlier file is then as it was.
  bool commit(int number);
  // Frees a number; an output not committed is dropped. A number not in use does nothing.
  void close(int number);
  // Why the last output that failed could not be written, in plain words.
  const std::string& error() const { return error_; }

  bool at_end(int number);
  // One line without its line end. A line ends at CR LF, at a CR alone or at a LF alone.
  // Reading at the end of the file fails.
  std::optional<std::string> read_line(int number);
  // As many characters as the file has bytes, from the current position; fails when fewer remain.
  std::optional<std::string> read_whole(int number);
  bool write(int number, std::string_view text);

 private:
  struct File;
  File* find(int number, bool output) const;
  bool fill(File& file);
  std::map<int, std::unique_ptr<File>> files_;
  std::string error_;
};

}  // namespace solvane
