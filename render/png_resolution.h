// A PNG's resolution, which cairo does not write: without it, programs that place the picture
// take it for 72 or 96 dpi and print it three or four times too large.
#pragma once

#include <string>

namespace solvane::render {

// Puts a pHYs chunk of `dpi` (as pixels per metre) after the header chunk of the PNG `png`,
// which must hold none. Throws RenderError when `png` does not begin as a PNG does.
void add_png_resolution(std::string& png, int dpi);

}  // namespace solvane::render
