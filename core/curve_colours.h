// The looks of the curves a graph window or a figure draws, in one table for the screen and the
// files. The first colour is the graph window's own curve colour, pure red; the others are the
// set of Okabe and Ito, which readers with any common colour blindness tell apart, ordered so that
// neighbours also differ in grey when printed without colour. Its pale yellow is left out: it
// vanishes on white paper; so is its vermillion, which no reader tells from pure red. Past the
// colours, the same colours come again dashed, then dotted, so that no two curves of a figure look
// alike.
#pragma once

#include <array>
#include <cstddef>
#include <span>

namespace solvane {

struct Rgb {
  unsigned char red, green, blue;
  bool operator==(const Rgb&) const = default;
};

enum class LineStyle { Solid, Dashed, Dotted };

struct CurveLook {
  Rgb colour;
  LineStyle line = LineStyle::Solid;
  bool operator==(const CurveLook&) const = default;
};

inline constexpr std::array<Rgb, 7> kCurveColours = {{
    {255, 0, 0},      // red: the graph window's curve
    {86, 180, 233},   // sky blue
    {0, 0, 0},        // black
    {204, 121, 167},  // reddish purple
    {0, 114, 178},    // blue
    {230, 159, 0},    // orange
    {0, 158, 115},    // bluish green
}};

inline constexpr std::array<LineStyle, 3> kLineStyles = {LineStyle::Solid, LineStyle::Dashed,
                                                         LineStyle::Dotted};

// How many curves the table tells apart.
inline constexpr std::size_t kDistinctLooks = kCurveColours.size() * kLineStyles.size();

// The look of the curve at `index` (0 for the first): every colour solid, then every colour
// dashed, then dotted; the table over again past its end.
inline constexpr CurveLook curve_look(std::size_t index) {
  return {kCurveColours[index % kCurveColours.size()],
          kLineStyles[index / kCurveColours.size() % kLineStyles.size()]};
}

inline constexpr Rgb curve_colour(std::size_t index) {
  return curve_look(index).colour;
}

// The on and off lengths of a line style, in points on paper and in pixels on the screen: long
// enough to be seen as dashes on a curve 1 to 3 wide, short enough to show several on a legend's
// sample.
inline constexpr std::array<double, 2> kDashed = {5, 2.5};
inline constexpr std::array<double, 2> kDotted = {1.2, 1.8};

inline constexpr std::span<const double> dash_lengths(LineStyle line) {
  switch (line) {
    case LineStyle::Dashed:
      return kDashed;
    case LineStyle::Dotted:
      return kDotted;
    case LineStyle::Solid:
      break;
  }
  return {};
}

}  // namespace solvane
