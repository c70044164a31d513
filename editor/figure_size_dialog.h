// The question a figure export asks: its width and height in pixels and its resolution.
#pragma once

#include <optional>

#include "editor/prompts.h"

class QWidget;

namespace solvane {

// Shows the question modally, filled with `proposed`, under a note of the format's `limits`;
// nothing when the user cancels it.
std::optional<FigureSize> ask_figure_size(const FigureSize& proposed, const QString& limits,
                                          QWidget* parent);

}  // namespace solvane
