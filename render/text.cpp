/*
 * Sets up cairo text in the style's font and turns a text and an anchor into a PlacedText: where
 * its baseline starts and the box its ink covers, level or turned a quarter anticlockwise.
 * place_text measures with the font selected at the given size; draw_text selects it again and
 * draws at the stored origin and turn, so the text lands where its box was reckoned.
 */
#include "render/text.h"

#include <algorithm>
#include <numbers>

#include "render/figure_style.h"

namespace solvane::render {

void use_font_options(cairo_t* cr) {
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

void use_font(cairo_t* cr, double size) {
  cairo_select_font_face(cr, kStyle.font, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
}

double text_width(cairo_t* cr, const std::string& text) {
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  // The advance, not the ink width, so side bearings and trailing spaces count.
  return extents.x_advance;
}

double cap_height(cairo_t* cr) {
  cairo_text_extents_t extents;
  cairo_text_extents(cr, "0", &extents);
  // The y bearing of "0" is negative, measured up from the baseline, so its negation is the
  // digit's height.
  return -extents.y_bearing;
}

PlacedText place_text(cairo_t* cr, const std::string& text, double size, double x, double y,
                      Anchor anchor, int turns) {
  use_font(cr, size);
  cairo_text_extents_t ink;
  cairo_text_extents(cr, text.c_str(), &ink);
  const double cap = cap_height(cr);
  // Along the text (u) and across it, downwards from its baseline (v), from the anchor point.
  const double start = -anchor.across * ink.x_advance;
  // With down 0.5, digits are centred on the anchor; with down 1, the anchor lies on the baseline.
  const double baseline = (1 - anchor.down) * cap;
  // The box reaches at least a cap height above the baseline even for lower-case text, and below
  // it only as far as any descender goes.
  const double above = std::max(cap, -ink.y_bearing);
  const double below = std::max(0.0, ink.height + ink.y_bearing);
  PlacedText placed{text, size, turns, {}, {}};
  if (turns % 2 == 0) {
    placed.origin = {x + start, y + baseline};
    placed.box = {x + start, y + baseline - above, x + start + ink.x_advance, y + baseline + below};
  } else {
    // A quarter turn anticlockwise takes (u, v) to (x + v, y - u).
    placed.origin = {x + baseline, y - start};
    placed.box = {x + baseline - above, y - start - ink.x_advance, x + baseline + below, y - start};
  }
  return placed;
}

void draw_text(cairo_t* cr, const PlacedText& placed) {
  use_font(cr, placed.font);
  // save and restore keep the translate and rotate from reaching later drawing.
  cairo_save(cr);
  cairo_translate(cr, placed.origin.x, placed.origin.y);
  // The angle is negative because cairo's y axis points down, which makes a positive rotation
  // clockwise on the page.
  cairo_rotate(cr, -placed.turns * std::numbers::pi / 2);
  cairo_move_to(cr, 0, 0);
  cairo_show_text(cr, placed.text.c_str());
  cairo_restore(cr);
}

}  // namespace solvane::render
