// A whole run of the program, from checked options to the files it writes.
#pragma once

#include "cli/options.h"

namespace solvane::cli {

// Titrates every record of the inputs (or the picked residue) and writes the lines, the curve
// and the report asked for. Throws UsageError or FileError; nothing is put in place then.
// Returns the exit status: 1 when the chain settings could not apply to some records, whose
// lines then have empty numbers and whose reasons went to standard error.
int run(const Options& options);

}  // namespace solvane::cli
