// A figure's size as the size dialog shows it: in pixels, millimetres or inches. The printed
// size is what a figure keeps when its resolution changes, so that raising 96 to 300 dpi gives
// more pixels, not bigger text.
#pragma once

#include "editor/prompts.h"

namespace solvane {

enum class SizeUnit { Pixels, Millimetres, Inches };

// The units in the order the dialog offers them, with their names and decimals shown.
struct SizeUnitRow {
  SizeUnit unit;
  const char* name;
  int decimals;
};
inline constexpr SizeUnitRow kSizeUnits[] = {
    {SizeUnit::Pixels, "px", 0},
    {SizeUnit::Millimetres, "mm", 1},
    {SizeUnit::Inches, "in", 2},
};

// A length of `inches` in `unit` at `dots_per_inch`, and back.
double length_in(SizeUnit unit, double inches, int dots_per_inch);
double inches_of(SizeUnit unit, double length, int dots_per_inch);

// The pixels of a printed length at a resolution, rounded to the nearest whole pixel.
int pixels_of(double inches, int dots_per_inch);

}  // namespace solvane
