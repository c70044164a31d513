// The titration curve: the net charge at 1401 pH values from 0 to just below 14, the species
// fractions of a free amino acid, and the isoelectric points where the charge changes sign.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "core/charge_terms.h"

namespace solvane {

// Curve points are stored at index n for n = 1 .. kCurvePoints; index 0 is never used.
inline constexpr int kCurvePoints = 1401;
inline constexpr int kCurveSlots = kCurvePoints + 1;
// The species arrays are longer than the curve: entries past point 1401 are never used.
inline constexpr int kSpeciesSlots = 1501;
inline constexpr int kMostSpecies = 4;

using CurveValues = std::array<double, kCurveSlots>;
// Species 1 (most protonated) to 4 at each point; a species a residue does not have stays 0.
using SpeciesFractions = std::array<std::array<double, kSpeciesSlots>, kMostSpecies>;

// A free amino acid's ionisable groups, each with its Ka: the C terminus, the side chain (when it
// has one), the N terminus. Three species have two constants, four have three. The groups lose
// their protons independently; species j has lost j - 1 of them, whichever they are.
struct SpeciesConstants {
  int count = 3;  // 3 or 4
  double ka1 = 0;
  double ka2 = 0;
  double ka3 = 0;
};

struct TitrationCurve {
  int npoints = 0;
  CurveValues ph{};
  CurveValues charge{};
  SpeciesFractions fractions{};
};

// The curve of `terms` at the 1401 points, with the species fractions of `species` when given.
// A fraction whose arithmetic leaves the double range stays 0.
TitrationCurve titration_curve(const ChargeTerms& terms,
                               const std::optional<SpeciesConstants>& species = std::nullopt);

// Every change of the charge from strictly positive to strictly negative, in increasing pH: the
// midpoint of its two points, or the point itself when its charge is exactly 0 between a positive
// and a negative neighbour.
std::vector<double> isoelectric_points(const TitrationCurve& curve);

// Where a scan found the sign change, as one number: i > 0 for a change between points i and
// i + 1; -i when the charge is exactly 0 at point i, positive before it and negative after; 0
// for none.
using Crossing = int;

// The pHi of a crossing: the midpoint of its two points, or the zero's own point.
double crossing_ph(Crossing crossing);

// x at curve point n (1..1401): 0 with 0.01 added n - 1 times, in double precision.
double grid_ph(int n);

// The curve point (1..1401) nearest to a pH from 0 to 14: round(pH x 100) + 1; a pH outside
// that range gives the end point on its side.
int nearest_grid_point(double ph);

// 10^-x at curve point n (1..1401), the hydrogen-ion activity the sweep uses there.
double grid_h(int n);

}  // namespace solvane
