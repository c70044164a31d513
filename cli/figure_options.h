// The options of figures and comparisons: the figure's size and resolution, --pka's list of
// sets, and what makes a figure that can be drawn.
#pragma once

#include <string>
#include <vector>

#include "cli/options.h"

namespace solvane::cli {

// Why a figure of more curves than it draws (kMostFigureCurves) is refused, and how to ask for
// fewer.
std::string too_many_curves();

// --figure-size WxH, in pixels: "1600x1200". Throws UsageError for any other text.
void set_figure_size(Options& o, const std::string& v);
// --dpi N. Throws UsageError for a number out of the figures' range, or no number.
void set_dpi(Options& o, const std::string& v);

// --pka's names: one set, or several to compare, separated by commas ("tanford,bjellqvist").
// Throws UsageError for an empty name or a name given twice.
std::vector<std::string> set_names_of(const std::string& v);

// The figure's own options need the figure, and its file name and size must make one. Throws
// UsageError.
void check_figure(const Options& o);

}  // namespace solvane::cli
