#include "render/draw.h"
#include "render/figure_style.h"
#include "render/text.h"

namespace solvane::render {
namespace {

void line(cairo_t* cr, double x0, double y0, double x1, double y1) {
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
}

void draw_ph_axis(cairo_t* cr, const Figure& figure, const PlotFrame& frame, double height) {
  line(cr, frame.left, frame.bottom, frame.right, frame.bottom);
  for (double tick : figure.ph.ticks) {
    const double x = frame.x(figure.ph, tick);
    line(cr, x, frame.bottom, x, frame.bottom + kStyle.tick_length);
  }
  cairo_stroke(cr);
  use_font(cr, kStyle.tick_font);
  const double label_top = frame.bottom + kStyle.tick_length + kStyle.label_gap;
  for (double tick : figure.ph.ticks) {
    draw_text(cr, tick_label(tick, figure.ph.decimals), frame.x(figure.ph, tick), label_top,
              {0.5, 0});
  }
  use_font(cr, kStyle.title_font);
  draw_text(cr, figure.ph.title, (frame.left + frame.right) / 2, height - kStyle.margin, {0.5, 1});
}

// A vertical axis at `x`, its ticks and labels towards `outward` (-1 left, 1 right) and its title
// at `title_x`, read from the bottom up.
void draw_vertical_axis(cairo_t* cr, const FigureAxis& axis, const PlotFrame& frame, double x,
                        int outward, double title_x) {
  line(cr, x, frame.top, x, frame.bottom);
  for (double tick : axis.ticks) {
    const double y = frame.y(axis, tick);
    line(cr, x, y, x + outward * kStyle.tick_length, y);
  }
  cairo_stroke(cr);
  use_font(cr, kStyle.tick_font);
  const double label_x = x + outward * (kStyle.tick_length + kStyle.label_gap);
  for (double tick : axis.ticks) {
    draw_text(cr, tick_label(tick, axis.decimals), label_x, frame.y(axis, tick),
              {outward < 0 ? 1.0 : 0.0, 0.5});
  }
  use_font(cr, kStyle.title_font);
  draw_text(cr, axis.title, title_x, (frame.top + frame.bottom) / 2, {0.5, 1}, 1);
}

}  // namespace

void draw_axes(cairo_t* cr, const Figure& figure, const PlotFrame& frame, double width,
               double height) {
  cairo_set_line_width(cr, kStyle.axis_width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
  set_colour(cr, kStyle.ink);
  draw_ph_axis(cr, figure, frame, height);
  use_font(cr, kStyle.title_font);
  draw_vertical_axis(cr, figure.charge, frame, frame.left, -1, kStyle.margin + cap_height(cr));
  if (figure.fraction) {
    use_font(cr, kStyle.title_font);
    draw_vertical_axis(cr, *figure.fraction, frame, frame.right, 1, width - kStyle.margin);
  }
}

}  // namespace solvane::render
