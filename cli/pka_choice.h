// The pKa set a run uses, from a pKa file on disk.
#pragma once

#include <string>

#include "core/pka_file.h"

namespace solvane::cli {

// The set of the pKa file at `path` (see pka_text_set); "-" reads standard input. Throws
// UsageError naming the file when it cannot be read or is too large for a pKa file.
PkaSet pka_file_set(const std::string& path);

}  // namespace solvane::cli
