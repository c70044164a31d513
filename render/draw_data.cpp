/*
 * Draws the data layers of a figure: the published sets' bands, the zero charge line, the curves,
 * the predicted pIs' bars, and the pI marks with their leaders, samples and texts. Points in
 * figure units are mapped onto the plot frame and thinned before they are traced. Each part sets
 * its own width, colour and dash, and dashing goes back to solid after each dashed part so that
 * the next part starts plain.
 */
#include <vector>

#include "render/draw.h"
#include "render/figure_style.h"
#include "render/polyline.h"
#include "render/text.h"

namespace solvane::render {
namespace {

// Cairo takes colour channels from 0 to 1, so a channel of 128 becomes 128 / 255 ≈ 0.502.
constexpr double kFullRgb = 255.0;

// With `continued`, the first point joins the current path by a line instead of starting a new
// subpath, so a second run of points can close one shape with the first.
void trace(cairo_t* cr, const std::vector<Point>& line, bool continued = false) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (i == 0 && !continued) {
      cairo_move_to(cr, line[i].x, line[i].y);
    } else {
      cairo_line_to(cr, line[i].x, line[i].y);
    }
  }
}

// Mapping comes before thinning, so the tolerance applies to page points and not to pH or charge
// units.
std::vector<Point> drawn(const std::vector<FigurePoint>& points, const Figure& figure,
                         const FigureAxis& axis, const PlotFrame& frame) {
  return thinned(on_page(points, figure, axis, frame), kStyle.simplify_tolerance);
}

void stroke_leader(cairo_t* cr, const std::optional<Leader>& leader, const Rgb& colour) {
  if (!leader) return;
  cairo_move_to(cr, leader->from.x, leader->from.y);
  cairo_line_to(cr, leader->to.x, leader->to.y);
  cairo_set_line_width(cr, kStyle.leader_width);
  set_colour(cr, colour);
  cairo_stroke(cr);
}

// A line across the middle of `box`, as thick as the box is high.
void stroke_across(cairo_t* cr, const Box& box) {
  const double middle = (box.top + box.bottom) / 2;
  cairo_move_to(cr, box.left, middle);
  cairo_line_to(cr, box.right, middle);
  cairo_set_line_width(cr, box.height());
  cairo_stroke(cr);
}

// A line down the middle of `box`, as thick as the box is wide.
void stroke_down(cairo_t* cr, const Box& box) {
  const double middle = (box.left + box.right) / 2;
  cairo_move_to(cr, middle, box.top);
  cairo_line_to(cr, middle, box.bottom);
  cairo_set_line_width(cr, box.width());
  cairo_stroke(cr);
}

}  // namespace

void set_colour(cairo_t* cr, const Rgb& colour, double alpha) {
  cairo_set_source_rgba(cr, colour.red / kFullRgb, colour.green / kFullRgb, colour.blue / kFullRgb,
                        alpha);
}

// A style with no dashes gives a count of zero, which turns cairo's dashing off.
void set_line_style(cairo_t* cr, LineStyle line) {
  const std::span<const double> dashes = dash_lengths(line);
  cairo_set_dash(cr, dashes.data(), static_cast<int>(dashes.size()), 0);
}

// Each band a light wash of its chain's colour with its edges drawn thin, so that the bands of
// several chains stay apart where they overlap.
void draw_bands(cairo_t* cr, const Figure& figure, const FigureLayout& layout) {
  for (const FigureBand& band : figure.bands) {
    // The band is filled as one polygon: the highest edge forward, then the lowest edge backwards,
    // so points A1..An and B1..Bn give A1..An, Bn..B1, closed back to A1.
    const std::vector<Point> highest = drawn(band.highest, figure, figure.charge, layout.frame);
    const std::vector<Point> lowest = drawn(band.lowest, figure, figure.charge, layout.frame);
    trace(cr, highest);
    trace(cr, std::vector<Point>(lowest.rbegin(), lowest.rend()), true);
    cairo_close_path(cr);
    set_colour(cr, band.colour, kStyle.band_alpha);
    cairo_fill(cr);
    // The fill used up the path, so both edges are traced again as two open subpaths and stroked
    // thinly.
    for (const std::vector<Point>* edge : {&highest, &lowest}) trace(cr, *edge);
    cairo_set_line_width(cr, kStyle.band_edge_width);
    set_colour(cr, band.colour, kStyle.band_edge_alpha);
    cairo_stroke(cr);
  }
}

void draw_zero_line(cairo_t* cr, const Figure& figure, const FigureLayout& layout) {
  const double zero = layout.frame.y(figure.charge, 0);
  cairo_move_to(cr, layout.frame.left, zero);
  cairo_line_to(cr, layout.frame.right, zero);
  cairo_set_line_width(cr, kStyle.zero_width);
  set_colour(cr, kStyle.zero_line);
  cairo_stroke(cr);
}

void draw_curves(cairo_t* cr, const Figure& figure, const FigureLayout& layout) {
  cairo_set_line_width(cr, kStyle.curve_width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  for (const FigureCurve& curve : figure.curves) {
    trace(cr, drawn(curve.points, figure, axis_of(figure, curve.scale), layout.frame));
    set_colour(cr, curve.colour);
    set_line_style(cr, curve.line);
    cairo_stroke(cr);
  }
  set_line_style(cr, LineStyle::Solid);
}

void draw_spans(cairo_t* cr, const Figure& figure, const FigureLayout& layout) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  // The loop runs to the shorter of the two lists, so a layout with fewer spans than the figure
  // leaves the rest undrawn.
  for (std::size_t i = 0; i < figure.spans.size() && i < layout.spans.size(); ++i) {
    const FigureSpan& span = figure.spans[i];
    const SpanLayout& laid = layout.spans[i];
    set_colour(cr, span.colour, kStyle.span_alpha);
    set_line_style(cr, span.line);
    stroke_across(cr, laid.bar);
    set_line_style(cr, LineStyle::Solid);
    set_colour(cr, span.colour);
    stroke_down(cr, laid.mark);
    stroke_leader(cr, laid.leader, span.colour);
    set_colour(cr, span.colour);
    draw_text(cr, laid.text);
  }
}

void draw_markers(cairo_t* cr, const Figure& figure, const FigureLayout& layout) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  for (std::size_t i = 0; i < figure.bands.size() && i < layout.pi_ranges.size(); ++i) {
    if (layout.pi_ranges[i].width() <= 0) continue;
    set_colour(cr, figure.bands[i].colour, kStyle.pi_range_alpha);
    stroke_across(cr, layout.pi_ranges[i]);
  }
  for (std::size_t i = 0; i < figure.markers.size() && i < layout.pi_labels.size(); ++i) {
    const PiMarker& marker = figure.markers[i];
    const PiLabel& laid = layout.pi_labels[i];
    set_colour(cr, marker.colour);
    stroke_down(cr, laid.mark);
    stroke_leader(cr, laid.leader, marker.colour);
    if (laid.sample) {
      set_colour(cr, marker.colour);
      set_line_style(cr, marker.line);
      stroke_across(cr, *laid.sample);
      set_line_style(cr, LineStyle::Solid);
    }
    set_colour(cr, marker.colour);
    draw_text(cr, laid.text);
  }
}

}  // namespace solvane::render
