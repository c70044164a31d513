// Text boxes that show whole files, a few bytes or a hundred megabytes.
#pragma once

#include <cstddef>
#include <string_view>

class QPlainTextEdit;

namespace solvane {

// Replaces what the box shows by the 8-bit (Windows-1252) text; a line ends at CR LF, at a CR
// alone or at a LF alone. The text looks, wraps, selects and edits as plain text does, and
// undo starts afresh.
//
// A document spends microseconds on each of its paragraphs, so a file of a million lines would
// take seconds as one paragraph a line. Past kMostParagraphs lines, lines therefore share
// paragraphs, parted by line separators; the box shows them on lines of their own, its plain
// text has a line feed for each, and a selection reads each as CR LF once in 8-bit text.
void fill_text_box(QPlainTextEdit& box, std::string_view cp1252);

inline constexpr int kMostParagraphs = 16384;

// Selects characters [begin, end) of the box's plain text (a line separator counts as one, as
// its line feed does there), shows them and gives the box the focus, so the selection shows as
// the user's own.
void select_in_text_box(QPlainTextEdit& box, std::size_t begin, std::size_t end);

}  // namespace solvane
