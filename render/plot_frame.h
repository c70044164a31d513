// Where the plot lies on the page once the axes' labels and titles have their room, and where a
// value falls in it.
#pragma once

#include <cairo.h>

#include "core/figure.h"

namespace solvane::render {

struct PlotFrame {
  double left = 0;  // the plot's sides, in points from the page's top left corner
  double top = 0;
  double right = 0;
  double bottom = 0;

  double x(const FigureAxis& axis, double ph) const;
  double y(const FigureAxis& axis, double value) const;
};

// The plot of `figure` on a page of `width` by `height` points; never narrower or lower than a
// point, however small the page.
PlotFrame plot_frame(cairo_t* cr, const Figure& figure, double width, double height);

// The axis a curve is read on.
const FigureAxis& axis_of(const Figure& figure, FigureScale scale);

}  // namespace solvane::render
