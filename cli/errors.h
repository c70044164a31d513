// The two ways a run fails, each with its exit status: a command line (or pKa file) that cannot
// be used, and an input or output that cannot be read or written.
#pragma once

#include <string_view>

#include "core/errors.h"

namespace solvane::cli {

inline constexpr std::string_view kProgramName = "solvane-titrate";

inline constexpr int kExitFileError = 1;
inline constexpr int kExitUsageError = 2;

using solvane::FileError;
using solvane::printable;
using solvane::system_error_text;
using solvane::UsageError;

}  // namespace solvane::cli
