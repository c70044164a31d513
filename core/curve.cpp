#include "core/curve.h"

#include <cmath>

namespace solvane {
namespace {

// The pH of each point and its hydrogen-ion activity 10^-pH. The pH is accumulated, never
// computed from the point number, so the last point is 13.999999999999746, not 14. Both depend
// on nothing else, so they are computed once for the whole program.
struct Grid {
  std::array<double, kCurveSlots> ph{};
  std::array<double, kCurveSlots> h{};
  Grid() {
    int n = 0;
    for (double x = 0; x <= 14 && n < kCurvePoints; x += 0.01) {
      ++n;
      ph[n] = x;
      h[n] = std::pow(10.0, -x);
    }
  }
};

const Grid& grid() {
  static const Grid instance;
  return instance;
}

// Stores a fraction only when its arithmetic stayed in range; otherwise the cleared 0 stays.
void store(double& slot, double value) {
  if (std::isfinite(value)) slot = value;
}

// The groups of a free amino acid lose their protons independently of one another, exactly as
// the charge curve counts them, so species j is the share of molecules that have lost exactly
// j - 1 protons, whatever the order of the pKa: the coefficient of x^(j-1) in the product over
// the groups of (protonated share + dissociated share x). Its charge-weighted sum is the net
// charge at every point.
void species_fractions(TitrationCurve& curve, const SpeciesConstants& s, int n, double h) {
  const std::array<double, kMostSpecies - 1> kas = {s.ka1, s.ka2, s.ka3};
  std::array<double, kMostSpecies> share = {1, 0, 0, 0};
  for (int group = 0; group < s.count - 1; ++group) {
    const double lost = kas[group] / (h + kas[group]);
    const double kept = h / (h + kas[group]);
    for (int j = group + 1; j > 0; --j) share[j] = share[j] * kept + share[j - 1] * lost;
    share[0] *= kept;
  }
  for (int j = 0; j < s.count; ++j) store(curve.fractions[j][n], share[j]);
}

}  // namespace

double grid_ph(int n) {
  return grid().ph.at(n);
}

int nearest_grid_point(double ph) {
  constexpr double kPointsPerPh = 100;
  const double point = std::round(ph * kPointsPerPh) + 1;
  // NaN, which no pH is, goes to the first point with the negative ones.
  if (!(point >= 1)) return 1;
  return point > kCurvePoints ? kCurvePoints : static_cast<int>(point);
}

double grid_h(int n) {
  return grid().h.at(n);
}

TitrationCurve titration_curve(const ChargeTerms& terms,
                               const std::optional<SpeciesConstants>& species) {
  TitrationCurve curve;
  const Grid& points = grid();
  for (int n = 1; n <= kCurvePoints; ++n) {
    curve.npoints = n;
    const double h = points.h[n];
    curve.charge[n] = net_charge(terms, h);
    curve.ph[n] = points.ph[n];
    if (species) species_fractions(curve, *species, n, h);
  }
  return curve;
}

std::vector<double> isoelectric_points(const TitrationCurve& curve) {
  std::vector<double> found;
  const CurveValues& q = curve.charge;
  for (int i = 1; i < curve.npoints; ++i) {
    if (q[i] > 0 && q[i + 1] < 0) found.push_back((curve.ph[i] + curve.ph[i + 1]) / 2);
    // A curve through zero at a point of the grid has its pHi there, not nowhere.
    const bool zero_next = i + 2 <= curve.npoints && q[i + 1] == 0;
    if (zero_next && q[i] > 0 && q[i + 2] < 0) found.push_back(curve.ph[i + 1]);
  }
  return found;
}

double crossing_ph(Crossing crossing) {
  if (crossing < 0) return grid_ph(-crossing);
  return (grid_ph(crossing) + grid_ph(crossing + 1)) / 2;
}

}  // namespace solvane
