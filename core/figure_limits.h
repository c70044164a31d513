// The sizes a figure file may take and the curves it draws, one table for the desktop's export and
// solvane-titrate alike.
#pragma once

#include <cstddef>

#include "core/curve_colours.h"

namespace solvane {

// The smallest figure, in millimetres: a narrow journal column is about 60 mm wide. Smaller, the
// tick labels, the legend and the pI labels find no room that keeps them readable and apart.
inline constexpr double kLeastFigureWidthMm = 60;
inline constexpr double kLeastFigureHeightMm = 45;
inline constexpr double kMillimetresPerInch = 25.4;
inline constexpr double kPointsPerInch = 72;
// The most pixels of a PNG: a poster at 600 dpi; more would hold the program for many seconds
// and take gigabytes of memory.
inline constexpr long long kMostPngPixels = 36'000'000;
// The longest side of a PDF or SVG page, in points: what PDF readers accept, 200 inches.
inline constexpr double kMostPagePoints = 14'400;
// The longest side of a PNG: what the drawing library's pixel buffers hold.
inline constexpr int kMostPngSide = 32'767;
// The resolutions a figure takes, in dots per inch.
inline constexpr int kLeastDpi = 10;
inline constexpr int kMostDpi = 4'800;
// The most curves a figure or a graph window draws, species of a free amino acid included: each
// has a look of its own up to there, and a legend of more is no longer read.
inline constexpr std::size_t kMostFigureCurves = 12;
static_assert(kMostFigureCurves <= kDistinctLooks);

}  // namespace solvane
