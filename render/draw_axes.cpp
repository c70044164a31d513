/*
 * Draws the plot frame and each axis' ticks, tick labels and title from a finished layout, in ink
 * at the axis width. The ticks of an axis share one path and one stroke, and the frame's right
 * edge is drawn only when the figure has a fraction scale.
 */
#include "render/draw.h"
#include "render/figure_style.h"
#include "render/text.h"

namespace solvane::render {
namespace {

void line(cairo_t* cr, double x0, double y0, double x1, double y1) {
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
}

// An axis' ticks, each a stroke along its box's longer side, and its texts.
void draw_axis(cairo_t* cr, const AxisLayout& axis) {
  for (const Box& tick : axis.ticks) {
    // A tick box 0.5 wide and 4 high is stroked as a vertical line through x = left + 0.25, and a
    // wider box as a horizontal line.
    if (tick.width() < tick.height()) {
      const double x = (tick.left + tick.right) / 2;
      line(cr, x, tick.top, x, tick.bottom);
    } else {
      const double y = (tick.top + tick.bottom) / 2;
      line(cr, tick.left, y, tick.right, y);
    }
  }
  cairo_stroke(cr);
  for (const PlacedText& label : axis.labels) draw_text(cr, label);
  draw_text(cr, axis.title);
}

}  // namespace

void draw_axes(cairo_t* cr, const Figure& figure, const FigureLayout& layout) {
  const PlotFrame& frame = layout.frame;
  cairo_set_line_width(cr, kStyle.axis_width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
  set_colour(cr, kStyle.ink);
  line(cr, frame.left, frame.bottom, frame.right, frame.bottom);
  line(cr, frame.left, frame.top, frame.left, frame.bottom);
  if (figure.fraction) line(cr, frame.right, frame.top, frame.right, frame.bottom);
  draw_axis(cr, layout.ph);
  draw_axis(cr, layout.charge);
  if (layout.fraction) draw_axis(cr, *layout.fraction);
}

}  // namespace solvane::render
