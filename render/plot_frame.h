// Where the plot lies on the page, and where a value falls in it.
#pragma once

#include <vector>

#include "core/figure.h"
#include "render/box.h"

namespace solvane::render {

struct PlotFrame {
  double left = 0;  // the plot's sides, in points from the page's top left corner
  double top = 0;
  double right = 0;
  double bottom = 0;

  double x(const FigureAxis& axis, double ph) const;
  double y(const FigureAxis& axis, double value) const;
  Box box() const { return {left, top, right, bottom}; }
};

// The axis a curve is read on.
const FigureAxis& axis_of(const Figure& figure, FigureScale scale);

// Points of the figure on the page.
std::vector<Point> on_page(const std::vector<FigurePoint>& points, const Figure& figure,
                           const FigureAxis& axis, const PlotFrame& frame);

}  // namespace solvane::render
