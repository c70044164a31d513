/*
 * Builds an axis whose ticks are whole multiples of a round step of 1, 2 or 5 times a power of
 * ten, and formats each tick's label with a true minus sign.
 */
#include "core/figure_axis.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "core/plain_numbers.h"

namespace solvane {
namespace {

constexpr std::array<double, 3> kRoundSteps = {1, 2, 5};
constexpr std::string_view kMinusSign = "\u2212";

struct Step {
  double size;
  int decimals;
};

// The smallest round step of at least `raw`.
Step round_step(double raw) {
  // Starts at the power of ten just below `raw` and raises it until a mantissa fits: raw 0.7 gives
  // power -1, where 0.1, 0.2 and 0.5 fall short, then power 0 gives step 1 with 0 decimals.
  int power = static_cast<int>(std::floor(std::log10(raw)));
  for (;;) {
    const double scale = std::pow(10.0, power);
    for (double mantissa : kRoundSteps) {
      // The slack lets a `raw` of exactly 2 that rounding left a hair above still take step 2
      // rather than 5.
      if (mantissa * scale >= raw * (1 - 1e-9)) return {mantissa * scale, std::max(0, -power)};
    }
    ++power;
  }
}

}  // namespace

FigureAxis round_axis(std::string title, double least, double most, int wanted) {
  if (!(most > least)) {
    least -= 1;
    most += 1;
  }
  const Step step = round_step((most - least) / std::max(wanted, 1));
  // Ticks as whole multiples of the step, so that none carries the rounding of its neighbours.
  const double first = std::floor(least / step.size + 1e-9);
  const double last = std::ceil(most / step.size - 1e-9);
  FigureAxis axis{std::move(title), first * step.size, last * step.size, {}, step.decimals};
  for (double k = first; k <= last; ++k) axis.ticks.push_back(k * step.size);
  return axis;
}

std::string tick_label(double value, int decimals) {
  std::string digits;
  append_fixed(digits, std::fabs(value), decimals);
  // For -0.001 at 2 decimals the digits read "0.00", so no minus sign is put before them.
  const bool shows_nonzero = digits.find_first_not_of("0.") != std::string::npos;
  if (value < 0 && shows_nonzero) return std::string(kMinusSign) + digits;
  return digits;
}

}  // namespace solvane
