// A figure's axis: its title, its range and round ticks, so that a reader finds a value without
// counting between odd numbers.
#pragma once

#include <string>
#include <vector>

namespace solvane {

struct FigureAxis {
  std::string title;
  double low = 0;
  double high = 1;
  std::vector<double> ticks;  // from low to high, both included
  int decimals = 0;           // of the tick labels: as many as the step needs
};

// An axis from `least` to `most`, widened to the nearest ticks, whose step is 1, 2 or 5 times a
// power of ten, chosen so that about `wanted` steps span the range. A range of no width is
// widened by one on each side.
FigureAxis round_axis(std::string title, double least, double most, int wanted = 6);

// A tick's label with `decimals` places, with a true minus sign (U+2212) for a negative value and
// no sign for a zero that rounding left negative.
std::string tick_label(double value, int decimals);

}  // namespace solvane
