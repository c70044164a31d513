// A whole run of the program, from checked options to the files it writes.
#pragma once

#include "cli/options.h"

namespace solvane::cli {

// Titrates every record of the inputs (or the picked residue) and writes the lines, the curve
// and the report asked for. Throws UsageError or FileError; nothing is put in place then.
void run(const Options& options);

}  // namespace solvane::cli
