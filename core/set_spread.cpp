/*
 * Titrates the request's chain under each published built-in set and folds every curve into one
 * envelope. For each curve point, widen keeps the lowest and highest charge seen so far, widens
 * the pHi range when the set has one, and counts the set. A set that throws TitrationRefused adds
 * nothing and is not counted.
 */
#include "core/set_spread.h"

#include <algorithm>

#include "core/pka_table.h"

namespace solvane {
namespace {

void widen(SetSpread& spread, const TitrationResult& result) {
  const TitrationCurve& curve = result.curve;
  for (int n = 1; n <= curve.npoints; ++n) {
    const double charge = curve.charge[n];
    // While sets is still 0, the point takes this charge as it is, so the zeroed arrays never
    // enter the min or max.
    spread.lowest[n] = spread.sets == 0 ? charge : std::min(spread.lowest[n], charge);
    spread.highest[n] = spread.sets == 0 ? charge : std::max(spread.highest[n], charge);
  }
  if (const auto phi = result.phi()) {
    // value_or(*phi) lets the first pHi seed both ends of the range; a set without a pHi still
    // counts.
    spread.lowest_phi = std::min(spread.lowest_phi.value_or(*phi), *phi);
    spread.highest_phi = std::max(spread.highest_phi.value_or(*phi), *phi);
  }
  ++spread.sets;
}

}  // namespace

SetSpread published_set_spread(const TitrationRequest& request) {
  SetSpread spread;
  for (const BuiltinPkaSet& set : builtin_pka_sets()) {
    if (is_program_set(set.name)) continue;
    TitrationRequest published = request;
    published.pka = set.values;
    published.set_name = std::string(set.name);
    try {
      widen(spread, run_titration(std::move(published)));
    } catch (const TitrationRefused&) {
      // A set that leaves out a group of a free amino acid has no curve of it to add.
    }
  }
  return spread;
}

}  // namespace solvane
