#include "render/plot_frame.h"

#include <algorithm>

#include "render/figure_style.h"
#include "render/text.h"

namespace solvane::render {
namespace {

constexpr double kLeastSide = 1;

double widest_label(cairo_t* cr, const FigureAxis& axis) {
  use_font(cr, kStyle.tick_font);
  double widest = 0;
  for (double tick : axis.ticks) {
    widest = std::max(widest, text_width(cr, tick_label(tick, axis.decimals)));
  }
  return widest;
}

// From the plot's side to the page's edge for a vertical axis: ticks, labels and the title.
double vertical_axis_room(cairo_t* cr, const FigureAxis& axis) {
  return kStyle.tick_length + kStyle.label_gap + widest_label(cr, axis) + kStyle.label_gap +
         kStyle.title_font + kStyle.margin;
}

}  // namespace

double PlotFrame::x(const FigureAxis& axis, double ph) const {
  return left + (ph - axis.low) / (axis.high - axis.low) * (right - left);
}

double PlotFrame::y(const FigureAxis& axis, double value) const {
  return bottom - (value - axis.low) / (axis.high - axis.low) * (bottom - top);
}

PlotFrame plot_frame(cairo_t* cr, const Figure& figure, double width, double height) {
  use_font(cr, kStyle.tick_font);
  const double digits = cap_height(cr);
  PlotFrame frame;
  frame.left = vertical_axis_room(cr, figure.charge);
  frame.top = kStyle.margin + digits / 2;
  const double last_ph_label =
      figure.ph.ticks.empty()
          ? 0
          : text_width(cr, tick_label(figure.ph.ticks.back(), figure.ph.decimals)) / 2;
  const double right_room =
      figure.fraction ? vertical_axis_room(cr, *figure.fraction) : last_ph_label + kStyle.margin;
  frame.right = std::max(frame.left + kLeastSide, width - right_room);
  const double bottom_room = kStyle.tick_length + kStyle.label_gap + digits + kStyle.label_gap +
                             kStyle.title_font + kStyle.margin;
  frame.bottom = std::max(frame.top + kLeastSide, height - bottom_room);
  return frame;
}

const FigureAxis& axis_of(const Figure& figure, FigureScale scale) {
  return scale == FigureScale::Fraction && figure.fraction ? *figure.fraction : figure.charge;
}

}  // namespace solvane::render
