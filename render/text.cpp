#include "render/text.h"

#include <numbers>

#include "render/figure_style.h"

namespace solvane::render {

void use_font(cairo_t* cr, double size) {
  cairo_select_font_face(cr, kStyle.font, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
}

double text_width(cairo_t* cr, const std::string& text) {
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  return extents.x_advance;
}

double cap_height(cairo_t* cr) {
  cairo_text_extents_t extents;
  cairo_text_extents(cr, "0", &extents);
  return -extents.y_bearing;
}

void draw_text(cairo_t* cr, const std::string& text, double x, double y, Anchor anchor, int turns) {
  const double width = text_width(cr, text);
  const double height = cap_height(cr);
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, -turns * std::numbers::pi / 2);
  cairo_move_to(cr, -anchor.across * width, (1 - anchor.down) * height);
  cairo_show_text(cr, text.c_str());
  cairo_restore(cr);
}

}  // namespace solvane::render
