/*
 * Converts lengths between inches and the dialog's units. Inches are the common measure, and only
 * pixels depend on the resolution.
 */
#include "editor/figure_units.h"

#include <cmath>

namespace solvane {
namespace {

constexpr double kMillimetresPerInch = 25.4;

}  // namespace

double length_in(SizeUnit unit, double inches, int dots_per_inch) {
  switch (unit) {
    case SizeUnit::Pixels:
      return inches * dots_per_inch;
    case SizeUnit::Millimetres:
      return inches * kMillimetresPerInch;
    case SizeUnit::Inches:
      break;
  }
  // Inches need no conversion and come back unchanged.
  return inches;
}

double inches_of(SizeUnit unit, double length, int dots_per_inch) {
  switch (unit) {
    case SizeUnit::Pixels:
      return length / dots_per_inch;
    case SizeUnit::Millimetres:
      return length / kMillimetresPerInch;
    case SizeUnit::Inches:
      break;
  }
  return length;
}

// Rounds to the nearest pixel, halves away from zero: 2.5 inches at 96 dpi gives 240.
int pixels_of(double inches, int dots_per_inch) {
  return static_cast<int>(std::lround(inches * dots_per_inch));
}

}  // namespace solvane
