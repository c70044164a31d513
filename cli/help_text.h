// What --help prints: the options, and the built-in pKa sets from the engine's own table.
#pragma once

#include <string>

namespace solvane::cli {

std::string help_text();

}  // namespace solvane::cli
