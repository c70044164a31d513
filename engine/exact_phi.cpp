#include "engine/exact_phi.h"

#include <cmath>

namespace solvane {
namespace {

constexpr long double kLowest = 0;
constexpr long double kHighest = 14;
// Bisection halves the bracket each step; after this many the bracket is far below 1e-6 pH and
// below the resolution of the long double pH itself.
constexpr int kSteps = 80;

// In long double, bases as h / (h + Ka), so no fraction is taken from 1 near the root.
long double continuous_charge(const ChargeTerms& terms, long double ph) {
  const long double h = std::pow(10.0L, -ph);
  long double charge = 0;
  for (int i = 0; i < terms.size; ++i) {
    const ChargeTerm& t = terms.items[i];
    const long double ka = t.ka;
    const long double count = t.count;
    charge += t.base ? count * (h / (h + ka)) : -(count * (ka / (h + ka)));
  }
  return charge;
}

}  // namespace

std::optional<double> exact_phi(const ChargeTerms& terms) {
  long double low = kLowest;
  long double high = kHighest;
  const long double at_low = continuous_charge(terms, low);
  const long double at_high = continuous_charge(terms, high);
  if (!(at_low >= 0 && at_high <= 0) || (at_low == 0 && at_high == 0)) return std::nullopt;
  if (at_low == 0) return static_cast<double>(low);
  if (at_high == 0) return static_cast<double>(high);
  for (int step = 0; step < kSteps; ++step) {
    const long double middle = (low + high) / 2;
    (continuous_charge(terms, middle) > 0 ? low : high) = middle;
  }
  return static_cast<double>((low + high) / 2);
}

}  // namespace solvane
