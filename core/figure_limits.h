// The sizes a figure file may take, one table for the desktop's export and solvane-titrate alike.
#pragma once

namespace solvane {

// The most pixels of a PNG: a poster at 600 dpi; more would hold the program for many seconds
// and take gigabytes of memory.
inline constexpr long long kMostPngPixels = 36'000'000;
// The sides of a PDF page, in points: what PDF readers accept, 3 points to 200 inches.
inline constexpr double kLeastPdfPoints = 3;
inline constexpr double kMostPdfPoints = 14'400;
// The longest side of a PNG: what the drawing library's pixel buffers hold.
inline constexpr int kMostPngSide = 32'767;
// The resolutions a figure takes, in dots per inch.
inline constexpr int kLeastDpi = 10;
inline constexpr int kMostDpi = 4'800;

}  // namespace solvane
