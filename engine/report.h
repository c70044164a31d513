// Where the ".TIT" report of a run goes, and its writing through file number 1.
#pragma once

#include <string>

#include "core/region.h"
#include "core/titration.h"
#include "engine/engine.h"

namespace solvane {

// The path the protein report is named after and names: the file whose body is analysed.
const std::string& reported_file(const Workspace& ws);
// The same in UTF-8 words, with the record of a file that holds several: what notes name.
std::string reported_source(const Workspace& ws);

// Names the report after its source, and its record when the file holds several (a path without
// a file name keeps the previous report path), and writes the report of `result`, whose region is
// `region`, as file number 1, with the user's decimal separator. A report that cannot be written
// leaves any earlier report as it was, and the user is told which file and why; false then.
bool write_report(Engine& e, const Region& region, const TitrationResult& result);

}  // namespace solvane
