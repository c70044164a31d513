// What --help prints: the options, and the built-in pKa sets from the engine's own table.
#pragma once

#include <string>

namespace solvane::cli {

std::string help_text();

// Every built-in pKa set with its values, terminal rules, source and accuracy: --pka list.
std::string pka_set_list();

}  // namespace solvane::cli
