// The runs made by the engine itself, as the desktop program makes them: the report of a
// sequence file titrated without a selection, and a free amino acid from the residue picker.
#pragma once

#include <string>

#include "engine/workspace.h"

namespace solvane::cli {

// Writes the ".TIT" report the desktop program writes when it titrates the file at `path`
// without a selection, beside the file, with the pKa values of `ws`. The file is named by its
// absolute path, as the desktop's file dialog names it. Throws FileError when the report
// cannot be written.
void write_protein_report(Workspace& ws, const std::string& path);

// Titrates residue `number` (1 to 20) as the residue picker does, leaving the curve and the
// species fractions in `ws`. The picker's report goes to the working folder when
// `keep_report`; otherwise it is written in a scratch folder and removed. Throws UsageError
// when the pKa values cannot titrate the residue.
void titrate_picked_residue(Workspace& ws, int number, bool keep_report);

// The decimal separator the desktop program would write in a report for this user.
std::string report_decimal_separator();

}  // namespace solvane::cli
