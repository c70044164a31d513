/*
 * Maps figure values onto the page: pH runs linearly from the frame's left to its right, and an
 * axis value runs upwards from the bottom, since page y grows downwards.
 */
#include "render/plot_frame.h"

namespace solvane::render {

double PlotFrame::x(const FigureAxis& axis, double ph) const {
  return left + (ph - axis.low) / (axis.high - axis.low) * (right - left);
}

double PlotFrame::y(const FigureAxis& axis, double value) const {
  // An axis from 0 to 10 with top at 50 and bottom at 250 puts the value 5 at y = 150.
  return bottom - (value - axis.low) / (axis.high - axis.low) * (bottom - top);
}

const FigureAxis& axis_of(const Figure& figure, FigureScale scale) {
  // The fraction axis is used only for a fraction-scale curve on a figure that has one; otherwise
  // the charge axis.
  return scale == FigureScale::Fraction && figure.fraction ? *figure.fraction : figure.charge;
}

std::vector<Point> on_page(const std::vector<FigurePoint>& points, const Figure& figure,
                           const FigureAxis& axis, const PlotFrame& frame) {
  std::vector<Point> page;
  page.reserve(points.size());
  for (const FigurePoint& p : points) {
    page.push_back({frame.x(figure.ph, p.ph), frame.y(axis, p.value)});
  }
  return page;
}

}  // namespace solvane::render
