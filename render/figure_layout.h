// Where every part of a figure goes on its page, as values: the plot, the axes' ticks and labels,
// the pI labels, the predicted pI's bars and the legend, each as a box in points from the page's
// top left corner. The renderer draws what the layout places, and tests read the boxes: no text
// covers another, the legend covers no curve, label or tick, and no curve crosses a pI's label.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/figure.h"
#include "render/box.h"
#include "render/placed_text.h"
#include "render/plot_frame.h"

namespace solvane::render {

// The style's sizes at a scale: 1, or less on a page too small for them (see FigureStyle).
struct Metrics {
  double scale = 1;
  double tick_font = 0;
  double title_font = 0;
  double legend_font = 0;
  double marker_font = 0;
  double tick_length = 0;
  double label_gap = 0;
  double margin = 0;
  double legend_sample = 0;
  double legend_padding = 0;
  double legend_row = 0;  // from one legend line to the next
  double pi_sample = 0;
  double marker_length = 0;
  double span_width = 0;
};
Metrics metrics_at(double scale);

// An axis: its ticks' strokes, the labels of the ticks labelled (every second or third one on a
// crowded axis) and its title.
struct AxisLayout {
  std::vector<Box> ticks;
  std::vector<PlacedText> labels;
  PlacedText title;
};

// A thin line from a mark to its text, where the text could not stay beside the mark.
struct Leader {
  Point from;
  Point to;
};

// A pI: its tick across the zero line, and its text with, when curves differ by their dashes too,
// a short line of the curve's look before it.
struct PiLabel {
  Box mark;
  PlacedText text;
  std::optional<Box> sample;
  std::optional<Leader> leader;
};

// A predicted pI: its interval as a bar just above the pH axis, a tick at the pI and its value.
struct SpanLayout {
  Box bar;
  Box mark;
  PlacedText text;
  std::optional<Leader> leader;
};

// An entry of the legend: its sample, beside the first of its lines.
struct LegendRow {
  Box sample;
  std::vector<PlacedText> lines;
};

struct LegendLayout {
  Box box;
  bool outside = false;  // beside or under the plot: no corner of it was free
  std::vector<LegendRow> rows;
};

struct FigureLayout {
  double width = 0;  // the page, in points
  double height = 0;
  Metrics metrics;
  PlotFrame frame;
  AxisLayout ph;
  AxisLayout charge;
  std::optional<AxisLayout> fraction;
  std::vector<Box> pi_ranges;      // the published sets' pI ranges, by band; empty when none
  std::vector<PiLabel> pi_labels;  // by marker
  std::vector<SpanLayout> spans;   // by span
  std::optional<LegendLayout> legend;
  bool fits = true;  // false when even the smallest scale left something covered

  // Every text the figure writes.
  std::vector<const PlacedText*> texts() const;
};

// The layout of `figure` on a page of `width` by `height` points, at the largest scale at which
// everything fits.
FigureLayout layout_figure(const Figure& figure, double width, double height);

}  // namespace solvane::render
