/*
 * Draws the legend the layout placed. A legend inside the plot first gets a translucent paper
 * background and a thin frame, and one outside gets neither; then each row gets its sample and its
 * lines of text in ink. Each sample repeats how the plot draws its kind of entry: a curve's line,
 * a band's shade with its edge, or a span's bar crossed by its mark.
 */
#include "render/draw.h"
#include "render/figure_style.h"
#include "render/text.h"

namespace solvane::render {
namespace {

void draw_sample(cairo_t* cr, const LegendEntry& entry, const Box& sample) {
  const double middle = (sample.top + sample.bottom) / 2;
  switch (entry.mark) {
    case LegendMark::Line:
      cairo_move_to(cr, sample.left, middle);
      cairo_line_to(cr, sample.right, middle);
      cairo_set_line_width(cr, kStyle.curve_width);
      set_colour(cr, entry.colour);
      set_line_style(cr, entry.line);
      cairo_stroke(cr);
      set_line_style(cr, LineStyle::Solid);
      break;
    case LegendMark::Shade:
      cairo_rectangle(cr, sample.left, sample.top, sample.width(), sample.height());
      set_colour(cr, entry.colour, kStyle.band_alpha);
      // Keeping the rectangle lets the same path be filled with the wash and then stroked as its
      // edge.
      cairo_fill_preserve(cr);
      cairo_set_line_width(cr, kStyle.band_edge_width);
      set_colour(cr, entry.colour, kStyle.band_edge_alpha);
      cairo_stroke(cr);
      break;
    case LegendMark::Span:
      // The bar of the interval with the mark of the predicted pI, as the plot draws them.
      cairo_move_to(cr, sample.left, middle);
      cairo_line_to(cr, sample.right, middle);
      cairo_set_line_width(cr, kStyle.span_width);
      set_colour(cr, entry.colour, kStyle.span_alpha);
      cairo_stroke(cr);
      // The mark runs from one span width above the middle to one below, so it stands twice as
      // tall as the bar is thick.
      cairo_move_to(cr, (sample.left + sample.right) / 2, middle - kStyle.span_width);
      cairo_line_to(cr, (sample.left + sample.right) / 2, middle + kStyle.span_width);
      cairo_set_line_width(cr, kStyle.marker_width);
      set_colour(cr, entry.colour);
      cairo_stroke(cr);
      break;
  }
}

}  // namespace

void draw_legend(cairo_t* cr, const Figure& figure, const FigureLayout& layout) {
  if (!layout.legend) return;
  const LegendLayout& legend = *layout.legend;
  if (!legend.outside) {
    cairo_rectangle(cr, legend.box.left, legend.box.top, legend.box.width(), legend.box.height());
    set_colour(cr, kStyle.paper, kStyle.legend_background_alpha);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, kStyle.zero_width);
    set_colour(cr, kStyle.legend_frame);
    cairo_stroke(cr);
  }
  for (std::size_t i = 0; i < figure.legend.size() && i < legend.rows.size(); ++i) {
    draw_sample(cr, figure.legend[i], legend.rows[i].sample);
    set_colour(cr, kStyle.ink);
    for (const PlacedText& line : legend.rows[i].lines) draw_text(cr, line);
  }
}

}  // namespace solvane::render
