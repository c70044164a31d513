// Where the ".TIT" report of a sequence file goes.
#pragma once

#include <optional>
#include <string>

namespace solvane {

// `source` without its last four characters, followed by ".TIT"; nothing when `source` is
// shorter than four characters. A report never replaces the file it describes, nor lands in
// another folder: when the derived name is that file itself, or the cut reaches into the folder
// part (a file name shorter than four characters), the report goes to `source` followed by ".TIT".
std::optional<std::string> derive_report_path(const std::string& source);

}  // namespace solvane
