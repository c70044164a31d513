// A figure of titration curves described as values, before any drawing: its axes, its curves with
// their colours, the pI marks, the shaded spread of the published pKa sets, the predicted pI with
// its interval, and the legend. Both programs build it from titration results and hand it to one
// renderer, so that the same curves make the same figure; tests read it as it is.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/curve_colours.h"
#include "core/figure_axis.h"
#include "core/titration.h"

namespace solvane {

// Which vertical axis a curve is read on: the net charge on the left, the share of a free amino
// acid's species (0 to 1) on the right.
enum class FigureScale { Charge, Fraction };

struct FigurePoint {
  double ph = 0;
  double value = 0;
  bool operator==(const FigurePoint&) const = default;
};

// One polyline, drawn as one path.
struct FigureCurve {
  std::string label;
  Rgb colour;
  FigureScale scale = FigureScale::Charge;
  std::vector<FigurePoint> points;  // in increasing pH
  LineStyle line = LineStyle::Solid;
};

// A pI, marked on the zero line with its text near it, in its curve's look.
struct PiMarker {
  double ph = 0;
  std::string text;  // "pI 6.84"
  Rgb colour;
  LineStyle line = LineStyle::Solid;
};

// The spread of the published pKa sets behind a curve: the area between their lowest and
// highest charge, and the range of their pI on the zero line.
struct FigureBand {
  Rgb colour;
  std::vector<FigurePoint> lowest;  // at the same pH as `highest`
  std::vector<FigurePoint> highest;
  std::optional<double> pi_low;
  std::optional<double> pi_high;
};

// A predicted pI with its interval: a bar from low to high near the pH axis, a mark at the pI
// and its value beside it.
struct FigureSpan {
  Rgb colour;
  double pi = 0;
  double low = 0;
  double high = 0;
  std::string text;  // "9.31"
  LineStyle line = LineStyle::Solid;
};

enum class LegendMark { Line, Shade, Span };

struct LegendEntry {
  std::string text;
  Rgb colour;
  LegendMark mark = LegendMark::Line;
  LineStyle line = LineStyle::Solid;
  bool operator==(const LegendEntry&) const = default;
};

struct Figure {
  FigureAxis ph;
  FigureAxis charge;
  std::optional<FigureAxis> fraction;  // a free amino acid's species
  std::vector<FigureCurve> curves;
  std::vector<PiMarker> markers;
  std::vector<FigureBand> bands;
  std::vector<FigureSpan> spans;
  std::vector<LegendEntry> legend;  // empty when a single curve needs no naming
};

struct FigureOptions {
  bool band = false;       // the spread of the published sets behind each protein's curve
  bool predicted = false;  // each protein's predicted pI and its interval
  double interval_share = 0.8;
  // The look of each result's net charge, as its place in the table of looks
  // (core/curve_colours.h): what a graph window gave its curves, which keep theirs while others are
  // removed. Empty: the results take the looks in their order.
  std::vector<std::size_t> looks = {};
};

// The figure of `results`, one look each (a free amino acid's species take the first looks that
// no net charge has). Each curve is named by what tells it from the others: the record (by its
// entry name for a UniProt title), the set, or both ("LYSC_CHICK, bjellqvist").
Figure describe_figure(std::span<const TitrationResult> results, const FigureOptions& options = {});

}  // namespace solvane
