// How a figure looks, in one table: sizes in points, so a figure printed at 300 dpi looks as it
// does at 72, and the colours of everything that is not a curve.
#pragma once

#include "core/curve_colours.h"

namespace solvane::render {

struct FigureStyle {
  const char* font = "DejaVu Sans";  // installed with the program, found through fontconfig
  double tick_font = 8;
  double title_font = 9;
  double legend_font = 7.5;
  double marker_font = 7.5;
  double curve_width = 1.2;
  double marker_width = 1;  // of a pI's tick: a curve's colour, but no curve
  double axis_width = 0.6;
  double zero_width = 0.5;
  double tick_length = 3.5;
  double label_gap = 2.5;     // between a tick and its label, a label and the axis title
  double margin = 6;          // around everything
  double line_spacing = 1.3;  // of the legend and the pI texts, in font sizes
  double legend_sample = 14;  // the length of a legend's line
  double legend_padding = 4;
  double marker_length = 6;          // of a pI's tick across the zero line
  double pi_range_width = 3;         // of the published sets' pI range on the zero line
  double dash = 3;                   // of a predicted pI's line, on and off
  double simplify_tolerance = 0.02;  // how far a dropped point may lie off the drawn line
  double band_alpha = 0.18;
  double span_alpha = 0.12;
  double pi_range_alpha = 0.5;
  double legend_background_alpha = 0.85;
  Rgb ink = {0, 0, 0};  // axes, ticks, titles
  Rgb zero_line = {128, 128, 128};
  Rgb legend_frame = {160, 160, 160};
  Rgb paper = {255, 255, 255};
};

inline constexpr FigureStyle kStyle;

}  // namespace solvane::render
