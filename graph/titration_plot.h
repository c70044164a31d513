// The titration plot drawn on a surface: frame, scales, curves and the cursor readout.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/curve.h"
#include "core/curve_colours.h"
#include "core/mode.h"
#include "core/set_spread.h"
#include "core/titration.h"
#include "engine/workspace.h"
#include "graph/surface.h"

namespace solvane {

// Fields of the graph window that the drawing reads.
struct PlotSettings {
  int line_width = 2;  // curve width in pixels
  int axis_color = 0;  // palette index of the scales
  std::string decimal_separator = ".";
};

// A curve drawn beside the run's own, to compare: its titration, the name its legend gives, and
// its look's place in the table of looks (core/curve_colours.h), which it keeps until removed.
struct ComparedCurve {
  std::shared_ptr<const TitrationResult> titration;
  std::string name;
  std::size_t look = 1;
};

// What the plot draws: the run's curve and, for a free amino acid, its species, their labels and
// the band they are drawn in, and the curves compared with it. The arrays are the source's own.
struct PlotData {
  std::string name;           // the run's, for the legend
  std::optional<double> phi;  // the run's, for the legend
  int npoints = 0;
  const CurveValues* ph = nullptr;
  const CurveValues* charge = nullptr;
  const SpeciesFractions* fractions = nullptr;
  int16_t mode = MODE_PROTEIN;
  std::array<std::string, kMostSpecies> labels;
  std::optional<double> band_offset;
  int16_t charge_low = 0;
  int16_t charge_high = 0;
  std::vector<ComparedCurve> compared;
  // The published sets' spread for the run's chain, shaded behind the curves; none when not asked.
  std::shared_ptr<const SetSpread> spread;
};

// The plot of a run, from its result.
PlotData plot_data(const TitrationResult& titration);
// How a legend names a run: its file's name, a record's entry name or the residue, and its pKa
// set.
std::string legend_name(const TitrationResult& titration);
// The name alone, as a figure's legend gives it.
std::string shown_name(const TitrationResult& titration);
// The plot of the workspace's fields as they stand: before any run, they draw an empty frame.
PlotData plot_data(const Workspace& ws);

// The cursor the plot reads out and marks: its point, and the size of its crosses.
struct PlotCursor {
  int16_t cursor = 1;
  std::optional<double> mark_height;
  int16_t mark_width = 0;
};

class TitrationPlot {
 public:
  TitrationPlot(const PlotData& data, PlotCursor& cursor, Surface& surface,
                const PlotSettings& settings)
      : data_(data), cursor_(cursor), surface_(surface), settings_(settings) {}

  // Draws the whole plot from a cleared picture, ending with the readout.
  void form_resize();
  // Pulls the cursor into 1..npoints, writes the readout and places the crosses.
  void update_curseur();

  // The colour of the look at `look` in the table of looks; the run's own curve has look 0.
  static QColor look_colour(std::size_t look);

 private:
  // Where the legend's rows go: each curve's charge at the cursor, its line and its name with its
  // pHi, right-aligned inside the frame below the readout; the rows the frame cannot hold are
  // counted on a last row.
  struct LegendRow {
    double top = 0;  // of the row's texts
    QColor colour;
    LineStyle line = LineStyle::Solid;
    QString name;
    QString phi;
    double charge = 0;  // at the cursor
  };
  struct Legend {
    double charge_x = 0;
    double sample_x = 0;
    double sample_end = 0;
    double name_x = 0;
    double phi_x = 0;
    std::vector<LegendRow> rows;
    QString more;  // "+ 3 more curves", on the row after the last
    double more_top = 0;
  };
  Legend legend_layout() const;
  std::vector<LegendRow> legend_curves() const;
  QString phi_text(std::optional<double> phi) const;
  void echelleaxes();
  void frame_sides();
  void charge_ticks(bool labelled);
  void percentage_scale();
  void charge_grid();
  void curves();
  void compared_curves();
  void set_spread();
  void legend();
  void readout();
  void compared_readout();
  void species_readout();
  void place_crosses();
  bool residue_mode() const { return data_.mode != MODE_PROTEIN; }
  bool four_species() const { return has_four_species(data_.mode); }
  double band() const { return data_.band_offset.value_or(0); }
  double charge(int n) const { return (*data_.charge)[n]; }
  // The highest charge at pH 0 and the lowest at the last point, over every curve drawn: the
  // run's alone unless curves are compared with it.
  double first_charge() const;
  double last_charge() const;
  double top() const { return 1.1 * -first_charge(); }
  double bottom() const { return 1.1 * -last_charge(); }
  QString pattern(double value, const char* format) const;
  // The widest text a charge of the plot's curves takes in the readout's pattern.
  QString widest_charge() const;

  const PlotData& data_;
  PlotCursor& cursor_;
  Surface& surface_;
  const PlotSettings& settings_;
};

// How each species of a residue run is drawn, species 1 first: the palette colours of its curve
// and readout, and the line objects of its cross.
struct SpeciesStyle {
  int curve_colour;
  int readout_colour;
  const char* readout_pattern;
  QColor cross_colour;
  int first_line;  // index of the vertical stroke in the line objects; the horizontal one follows
};

}  // namespace solvane
