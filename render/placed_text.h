// A text as a layout places it, without the drawing library: what tests read.
#pragma once

#include <string>

#include "render/box.h"

namespace solvane::render {

// Where the anchor point lies on the text: across, 0 at its left and 1 at its right; down, 0 at
// the top of its capitals and 1 on its baseline.
struct Anchor {
  double across = 0;
  double down = 0;
};

// A text placed on the page: the start of its baseline, its turn and the box its ink takes.
struct PlacedText {
  std::string text;
  double font = 0;  // size in points
  int turns = 0;    // 1: a quarter turn anticlockwise about `origin`, read from the bottom up
  Point origin;
  Box box;
};

}  // namespace solvane::render
