// The pKa sets a run can use: the built-in ones by name, or nine values from a small text file.
#pragma once

#include <string>
#include <string_view>

#include "engine/workspace.h"

namespace solvane::cli {

// Installs the built-in set "default" (the desktop's start-up set), "lehninger" or "tanford".
// Throws UsageError naming the known sets for any other name.
void install_named_pka(Workspace& ws, std::string_view name);

// Installs the nine values of a pKa file: one "name value" per line, the names nterm, cterm, C,
// D, E, H, K, R and Y, each once, in any order and any case; blank lines and lines starting with
// "#" are skipped; lines may end with CR LF, CR or LF. Throws UsageError naming the file and the
// line for an unknown or missing name, a repeated one, or a value that is not a finite number.
void install_pka_file(Workspace& ws, const std::string& path);

// The same from the file's text, `path` only naming it in messages.
void install_pka_text(Workspace& ws, std::string_view text, const std::string& path);

}  // namespace solvane::cli
