// The titration plot drawn on a surface: frame, scales, curves and the cursor readout.
#pragma once

#include <string>

#include "engine/workspace.h"
#include "graph/surface.h"

namespace solvane {

// Fields of the graph window that the drawing reads.
struct PlotSettings {
  int line_width = 2;  // curve width in pixels
  int axis_color = 0;  // palette index of the scales
  std::string decimal_separator = ".";
};

class TitrationPlot {
 public:
  TitrationPlot(Workspace& ws, Surface& surface, const PlotSettings& settings)
      : ws_(ws), surface_(surface), settings_(settings) {}

  // Draws the whole plot from a cleared picture, ending with the readout.
  void form_resize();
  // Pulls the cursor into 1..npoints, writes the readout and places the crosses.
  void update_curseur();

 private:
  void echelleaxes();
  void frame_sides();
  void charge_ticks(bool labelled);
  void percentage_scale();
  void charge_grid();
  void curves();
  void readout();
  void species_readout();
  void place_crosses();
  bool residue_mode() const { return ws_.mode != MODE_PROTEIN; }
  bool four_species() const { return has_four_species(ws_.mode); }
  double band() const { return ws_.band_offset.value_or(0); }
  double top() const { return 1.1 * -ws_.charge[1]; }
  double bottom() const { return 1.1 * -ws_.charge[ws_.npoints]; }
  QString pattern(double value, const char* format) const;

  Workspace& ws_;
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
