// The colours of the curves a graph or a figure compares, in the order they are given: the set of
// Okabe and Ito, which readers with any common colour blindness tell apart, ordered so that
// neighbours also differ in grey when printed without colour. Its pale yellow is left out: it
// vanishes on white paper.
#pragma once

#include <array>
#include <cstddef>

namespace solvane {

struct Rgb {
  unsigned char red, green, blue;
  bool operator==(const Rgb&) const = default;
};

inline constexpr std::array<Rgb, 7> kCurveColours = {{
    {0, 114, 178},    // blue
    {230, 159, 0},    // orange
    {0, 0, 0},        // black
    {86, 180, 233},   // sky blue
    {213, 94, 0},     // vermillion
    {0, 158, 115},    // bluish green
    {204, 121, 167},  // reddish purple
}};

// The colour of the curve at `index` (0 for the first), the table over again past its end.
inline constexpr Rgb curve_colour(std::size_t index) {
  return kCurveColours[index % kCurveColours.size()];
}

}  // namespace solvane
