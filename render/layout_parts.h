// The steps of a figure's layout (figure_layout.cpp puts them together): the axes and the plot
// they leave, the predicted pI's bars, the legend and the pI labels, each placed clear of the
// curves and of what was placed before it.
#pragma once

#include <cairo.h>

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "render/figure_layout.h"
#include "render/occupancy.h"
#include "render/text.h"

namespace solvane::render {

// What every step reads: the figure, the page, the sizes at this scale, and a context that
// measures text.
struct LayoutPage {
  const Figure& figure;
  cairo_t* cr;
  Metrics m;
  double width = 0;
  double height = 0;
};

// Room kept outside the plot for the legend: at the page's right, or at its foot.
struct LegendRoom {
  double right = 0;
  double bottom = 0;
};

// The plot, the axes and their labels, with `room` kept for the legend. False when the plot is
// left too small for its axes' titles.
bool lay_out_axes(const LayoutPage& page, LegendRoom room, FigureLayout& layout);

// What a text may not cover inside the plot: the curves, and what is already placed.
class Placer {
 public:
  Placer(const LayoutPage& page, const PlotFrame& frame);
  // Whether `box` lies inside the plot, clear of the curves, of every box taken and, for a text,
  // of the zero line.
  bool free(const Box& box, bool on_zero_line = false) const;
  void set_zero_line(const Box& line) { zero_line_ = line; }
  // Whether `box` lies inside the plot, off the zero line and clear of every box taken; curves
  // may cross it.
  bool clear_of_taken(const Box& box) const;
  // How much of the curves lies within `box`.
  long long crowding(const Box& box) const { return curves_.taken(box); }
  void take(const Box& box) { taken_.push_back(box); }
  // A leader no later text may lie across.
  void take(const Leader& leader) { leaders_.push_back(leader); }
  const std::vector<Box>& taken() const { return taken_; }
  // The free place nearest to `anchor` for a box of this size, trying `preferred` (top left
  // corners) first, then a lattice over the whole plot, nearest first; `fits` may refuse a
  // place for reasons of its own. The box, and whether it is one of the preferred.
  struct Place {
    Box box;
    bool preferred = false;
  };
  std::optional<Place> find(double width, double height, std::span<const Point> preferred,
                            Point anchor, const std::function<bool(const Box&)>& fits) const;
  const PlotFrame& frame() const { return frame_; }

 private:
  const LayoutPage& page_;
  PlotFrame frame_;
  Occupancy curves_;
  std::vector<Box> taken_;
  std::vector<Leader> leaders_;
  std::optional<Box> zero_line_;
};

// The predicted pIs' bars, rows up from the pH axis, and their values. False when a value found
// no free place.
bool place_spans(const LayoutPage& page, Placer& placer, FigureLayout& layout);
// The pI marks on the zero line and the published sets' pI ranges, taken before anything is
// placed.
void place_pi_marks(const LayoutPage& page, Placer& placer, FigureLayout& layout);
// The pIs' texts, beside their marks or set apart with a leader. False when one found no place.
bool place_pi_labels(const LayoutPage& page, Placer& placer, FigureLayout& layout);

// The legend's size in `columns` columns at most, filled one after the other, each as wide as
// its texts; a long entry is wrapped onto lines of its own.
struct LegendSize {
  double width = 0;
  double height = 0;
  std::size_t columns = 0;  // that the entries take
};
LegendSize legend_size(const LayoutPage& page, std::size_t columns);
// The legend inside the plot, in its emptiest free corner; false when no corner is free.
bool place_legend_inside(const LayoutPage& page, Placer& placer, FigureLayout& layout);
// The legend at the page's right or foot, in the room the axes left for it.
void place_legend_outside(const LayoutPage& page, LegendRoom room, std::size_t columns,
                          FigureLayout& layout);

}  // namespace solvane::render
