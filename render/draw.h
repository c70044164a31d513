// The parts of a figure, each drawn on a cairo context in points, in the order they are layered.
#pragma once

#include <cairo.h>

#include "core/figure.h"
#include "render/plot_frame.h"

namespace solvane::render {

void set_colour(cairo_t* cr, const Rgb& colour, double alpha = 1);

// The predicted pI's spans and the published sets' bands: behind everything.
void draw_spans(cairo_t* cr, const Figure& figure, const PlotFrame& frame);
void draw_bands(cairo_t* cr, const Figure& figure, const PlotFrame& frame);
void draw_zero_line(cairo_t* cr, const Figure& figure, const PlotFrame& frame);
// Each curve as one path.
void draw_curves(cairo_t* cr, const Figure& figure, const PlotFrame& frame);
// The pI marks and the published sets' pI ranges, on the zero line.
void draw_markers(cairo_t* cr, const Figure& figure, const PlotFrame& frame);
void draw_axes(cairo_t* cr, const Figure& figure, const PlotFrame& frame, double width,
               double height);
void draw_legend(cairo_t* cr, const Figure& figure, const PlotFrame& frame);

}  // namespace solvane::render
