#include <vector>

#include "render/draw.h"
#include "render/figure_style.h"
#include "render/polyline.h"
#include "render/text.h"

namespace solvane::render {
namespace {

constexpr double kFullRgb = 255.0;

std::vector<Point> on_page(const std::vector<FigurePoint>& points, const Figure& figure,
                           const FigureAxis& axis, const PlotFrame& frame) {
  std::vector<Point> page;
  page.reserve(points.size());
  for (const FigurePoint& p : points) {
    page.push_back({frame.x(figure.ph, p.ph), frame.y(axis, p.value)});
  }
  return page;
}

void trace(cairo_t* cr, const std::vector<Point>& line, bool continued = false) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (i == 0 && !continued) {
      cairo_move_to(cr, line[i].x, line[i].y);
    } else {
      cairo_line_to(cr, line[i].x, line[i].y);
    }
  }
}

}  // namespace

void set_colour(cairo_t* cr, const Rgb& colour, double alpha) {
  cairo_set_source_rgba(cr, colour.red / kFullRgb, colour.green / kFullRgb, colour.blue / kFullRgb,
                        alpha);
}

void draw_spans(cairo_t* cr, const Figure& figure, const PlotFrame& frame) {
  const double dashes[] = {kStyle.dash, kStyle.dash};
  for (const FigureSpan& span : figure.spans) {
    const double low = frame.x(figure.ph, span.low);
    const double high = frame.x(figure.ph, span.high);
    cairo_rectangle(cr, low, frame.top, high - low, frame.bottom - frame.top);
    set_colour(cr, span.colour, kStyle.span_alpha);
    cairo_fill(cr);
    const double pi = frame.x(figure.ph, span.pi);
    cairo_move_to(cr, pi, frame.top);
    cairo_line_to(cr, pi, frame.bottom);
    cairo_set_dash(cr, dashes, 2, 0);
    cairo_set_line_width(cr, kStyle.axis_width);
    set_colour(cr, span.colour);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
  }
}

void draw_bands(cairo_t* cr, const Figure& figure, const PlotFrame& frame) {
  for (const FigureBand& band : figure.bands) {
    const auto tolerance = kStyle.simplify_tolerance;
    trace(cr, thinned(on_page(band.highest, figure, figure.charge, frame), tolerance));
    std::vector<Point> lowest =
        thinned(on_page(band.lowest, figure, figure.charge, frame), tolerance);
    trace(cr, std::vector<Point>(lowest.rbegin(), lowest.rend()), true);
    cairo_close_path(cr);
    set_colour(cr, band.colour, kStyle.band_alpha);
    cairo_fill(cr);
  }
}

void draw_zero_line(cairo_t* cr, const Figure& figure, const PlotFrame& frame) {
  const double zero = frame.y(figure.charge, 0);
  cairo_move_to(cr, frame.left, zero);
  cairo_line_to(cr, frame.right, zero);
  cairo_set_line_width(cr, kStyle.zero_width);
  set_colour(cr, kStyle.zero_line);
  cairo_stroke(cr);
}

void draw_curves(cairo_t* cr, const Figure& figure, const PlotFrame& frame) {
  cairo_set_line_width(cr, kStyle.curve_width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  for (const FigureCurve& curve : figure.curves) {
    const FigureAxis& axis = axis_of(figure, curve.scale);
    trace(cr, thinned(on_page(curve.points, figure, axis, frame), kStyle.simplify_tolerance));
    set_colour(cr, curve.colour);
    cairo_stroke(cr);
  }
}

void draw_markers(cairo_t* cr, const Figure& figure, const PlotFrame& frame) {
  const double zero = frame.y(figure.charge, 0);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  for (const FigureBand& band : figure.bands) {
    if (!band.pi_low || !band.pi_high) continue;
    cairo_move_to(cr, frame.x(figure.ph, *band.pi_low), zero);
    cairo_line_to(cr, frame.x(figure.ph, *band.pi_high), zero);
    cairo_set_line_width(cr, kStyle.pi_range_width);
    set_colour(cr, band.colour, kStyle.pi_range_alpha);
    cairo_stroke(cr);
  }
  use_font(cr, kStyle.marker_font);
  const double half = kStyle.marker_length / 2;
  const double line = kStyle.marker_font * kStyle.line_spacing;
  for (const PiMarker& marker : figure.markers) {
    const double x = frame.x(figure.ph, marker.ph);
    cairo_move_to(cr, x, zero - half);
    cairo_line_to(cr, x, zero + half);
    cairo_set_line_width(cr, kStyle.marker_width);
    set_colour(cr, marker.colour);
    cairo_stroke(cr);
    // Beside the mark, on the side with room for it.
    const bool room_right = x + kStyle.label_gap + text_width(cr, marker.text) <= frame.right;
    const double text_x = room_right ? x + kStyle.label_gap : x - kStyle.label_gap;
    draw_text(cr, marker.text, text_x, zero - half - kStyle.label_gap - marker.row * line,
              {room_right ? 0.0 : 1.0, 1});
  }
}

}  // namespace solvane::render
