// What the clipboard holds, read where the toolkit keeps it: tests put a text there as a user's
// copy does.
#pragma once

#include <QString>

namespace solvane {

// The clipboard's text; empty when it holds none (nothing, or only a picture).
QString clipboard_text();

}  // namespace solvane
