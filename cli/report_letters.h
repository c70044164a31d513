// The letters of a record's body as its report lists them, kept while the record is read, since
// a pipe cannot be read twice; a body larger than a few tens of megabytes goes to a scratch file,
// as it may be larger than memory.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "cli/output.h"
#include "core/report_text.h"

namespace solvane::cli {

class ReportLetters {
 public:
  ReportLetters();
  ~ReportLetters();
  ReportLetters(const ReportLetters&) = delete;
  ReportLetters& operator=(const ReportLetters&) = delete;

  // A piece of body text as read, line ends included: its letters, upper-cased as the desktop
  // program reads a body, 50 to a report line.
  void add(std::string_view piece);
  // Letters so far, the region's length on line 2 of the report.
  std::int64_t count() const { return count_; }
  // Appends the report's letter lines to `out`; once. Throws FileError when the scratch file
  // cannot be made, written or read.
  void copy_to(Output& out);

 private:
  void spill();

  std::FILE* scratch_ = nullptr;  // made when the letters outgrow memory
  RegionLines lines_;
  std::string buffer_;
  std::int64_t count_ = 0;
};

}  // namespace solvane::cli
