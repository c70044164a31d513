// Where the ".TIT" report of a run goes, and its writing through file number 1.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/region.h"

namespace solvane {

// `source` without its last four characters, followed by ".TIT"; nothing when `source` is
// shorter than four characters. A report never replaces the file it describes, nor lands in
// another folder: when the derived name is that file itself, or the cut reaches into the folder
// part (a file name shorter than four characters), the report goes to `source` followed by ".TIT".
std::optional<std::string> derive_report_path(const std::string& source);

// The path the protein report is named after and names: the file whose body is analysed.
const std::string& report_source(const Workspace& ws);

// Names the report after its source (a source too short to cut keeps the previous report path)
// and writes it as file number 1, with the settings of the run (`run_set_name`, `run_chain`). A
// report that cannot be written leaves any earlier report as it was, and the user is told which
// file and why; false then.
bool write_report(Engine& e, const Region& region, const std::vector<double>& phis);

}  // namespace solvane
