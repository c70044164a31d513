// The parts of a figure, each drawn on a cairo context in points where its layout placed it, in
// the order they are layered.
#pragma once

#include <cairo.h>

#include "core/figure.h"
#include "render/figure_layout.h"

namespace solvane::render {

void set_colour(cairo_t* cr, const Rgb& colour, double alpha = 1);
// The dashes of a line style, or none.
void set_line_style(cairo_t* cr, LineStyle line);

// The published sets' bands: behind everything.
void draw_bands(cairo_t* cr, const Figure& figure, const FigureLayout& layout);
void draw_zero_line(cairo_t* cr, const Figure& figure, const FigureLayout& layout);
// Each curve as one path.
void draw_curves(cairo_t* cr, const Figure& figure, const FigureLayout& layout);
// The predicted pIs' bars near the pH axis, with their values.
void draw_spans(cairo_t* cr, const Figure& figure, const FigureLayout& layout);
// The pI marks and the published sets' pI ranges on the zero line, and the pIs' texts.
void draw_markers(cairo_t* cr, const Figure& figure, const FigureLayout& layout);
void draw_axes(cairo_t* cr, const Figure& figure, const FigureLayout& layout);
void draw_legend(cairo_t* cr, const Figure& figure, const FigureLayout& layout);

}  // namespace solvane::render
