// The files a run reads and writes must be different files: an output never replaces an input
// or another output, whatever names or links lead to them.
#pragma once

#include <string>
#include <vector>

namespace solvane::cli {

struct NamedFile {
  std::string option;  // what names it on the command line, for messages: "-o", "--curve", "input"
  std::string path;
  bool output = false;
};

// Whether two paths lead to the same file: the same existing file by any name or link, or the
// same place for a file not there yet.
bool same_file(const std::string& a, const std::string& b);

// Throws UsageError naming the two when an output is the same file as an input or as another
// output.
void check_distinct(const std::vector<NamedFile>& files);

}  // namespace solvane::cli
