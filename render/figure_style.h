// How a figure looks, in one table: sizes in points, so a figure printed at 300 dpi looks as it
// does at 72, and the colours of everything that is not a curve.
#pragma once

#include <array>

#include "core/curve_colours.h"

namespace solvane::render {

struct FigureStyle {
  const char* font = "DejaVu Sans";  // installed with the program, found through fontconfig
  // What the texts and the room around them are scaled by when a small page cannot hold them at
  // full size, largest first: 7.5 points down to 5.25, the least a journal prints.
  std::array<double, 3> scales = {1, 0.85, 0.7};
  double tick_font = 8;
  double title_font = 9;
  double legend_font = 7.5;
  double marker_font = 7.5;
  double curve_width = 1.2;
  double marker_width = 1;  // of a pI's tick: a curve's colour, but no curve
  double axis_width = 0.6;
  double zero_width = 0.5;
  double leader_width = 0.4;  // from a mark to its text, set apart where marks crowd
  double tick_length = 3.5;
  double label_gap = 2.5;     // between a tick and its label, a label and the axis title
  double margin = 6;          // around everything
  double line_spacing = 1.3;  // of the legend, in font sizes
  double legend_sample = 14;  // the length of a legend's line
  double pi_sample = 8;       // of the line before a pI's text, when curves differ by dashes too
  double legend_padding = 4;
  double marker_length = 6;          // of a pI's tick across the zero line
  double span_width = 2.5;           // of the predicted pI's bar near the pH axis
  double pi_range_width = 2;         // of the published sets' pI range on the zero line
  double clearance = 0.8;            // kept free between a text and a curve's middle
  double simplify_tolerance = 0.02;  // how far a dropped point may lie off the drawn line
  // Five chains' spreads laid over each other still let half the paper through.
  double band_alpha = 0.1;
  double band_edge_alpha = 0.45;
  double band_edge_width = 0.4;
  double span_alpha = 0.75;
  double pi_range_alpha = 0.45;
  double legend_background_alpha = 0.85;
  Rgb ink = {0, 0, 0};  // axes, ticks, titles
  Rgb zero_line = {128, 128, 128};
  Rgb legend_frame = {160, 160, 160};
  Rgb paper = {255, 255, 255};
};

inline constexpr FigureStyle kStyle;

}  // namespace solvane::render
