// The question a figure export asks: its width and height in pixels and its resolution.
#pragma once

#include <optional>

#include "editor/prompts.h"

class QWidget;

namespace solvane {

// Shows the question modally, filled with `proposed`; nothing when the user cancels it.
std::optional<FigureSize> ask_figure_size(const FigureSize& proposed, QWidget* parent);

}  // namespace solvane
