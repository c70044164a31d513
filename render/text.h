// Text on a figure, in the style's font, placed by its anchor.
#pragma once

#include <cairo.h>

#include <string>

namespace solvane::render {

// Where the anchor point lies on the text: across, 0 at its left and 1 at its right; down, 0 at
// the top of its capitals and 1 on its baseline.
struct Anchor {
  double across = 0;
  double down = 0;
};

void use_font(cairo_t* cr, double size);
double text_width(cairo_t* cr, const std::string& text);
// The height of capitals and digits in the current font: what centres a label on a tick.
double cap_height(cairo_t* cr);

// Draws `text` so that its `anchor` is at (x, y), turned by `turns` quarter turns anticlockwise.
void draw_text(cairo_t* cr, const std::string& text, double x, double y, Anchor anchor,
               int turns = 0);

}  // namespace solvane::render
