// Text on a figure, in the style's font: measured, placed by an anchor, and drawn where it was
// placed.
#pragma once

#include <cairo.h>

#include <string>

#include "render/placed_text.h"

namespace solvane::render {

// Outlines as the font draws them, unhinted: text then takes the same room at every resolution
// and in every format.
void use_font_options(cairo_t* cr);
void use_font(cairo_t* cr, double size);
double text_width(cairo_t* cr, const std::string& text);
// The height of capitals and digits in the current font: what centres a label on a tick.
double cap_height(cairo_t* cr);

// `text` in a font of `size` points, its `anchor` at (x, y), level or turned (`turns` 1).
PlacedText place_text(cairo_t* cr, const std::string& text, double size, double x, double y,
                      Anchor anchor, int turns = 0);
// Draws a placed text in the current colour.
void draw_text(cairo_t* cr, const PlacedText& placed);

}  // namespace solvane::render
