/*
 * Checks a pKa set: whether it gives any terminal rule, and whether each value it gives can become
 * a Ka. It also builds a set from nine plain values.
 */
#include "engine/pka_set.h"

#include <algorithm>
#include <cmath>

namespace solvane {

bool PkaSet::has_terminal_rules() const {
  const auto given = [](const std::optional<double>& pka) { return pka.has_value(); };
  return std::any_of(nterm_by_first.begin(), nterm_by_first.end(), given) ||
         std::any_of(cterm_by_last.begin(), cterm_by_last.end(), given);
}

bool is_usable_pka(double pka) {
  // A finite pKa can still overflow its power of ten, e.g. pKa -400 gives 10^400, which is
  // infinite. A large pKa underflows to 0, which is finite and passes.
  return std::isfinite(pka) && std::isfinite(std::pow(10.0, -pka));
}

bool is_usable(const PkaSet& set) {
  // An absent value counts as usable; only the given ones are tested.
  const auto usable = [](const std::optional<double>& pka) { return !pka || is_usable_pka(*pka); };
  return std::all_of(set.pka.begin(), set.pka.end(), usable) &&
         std::all_of(set.nterm_by_first.begin(), set.nterm_by_first.end(), usable) &&
         std::all_of(set.cterm_by_last.begin(), set.cterm_by_last.end(), usable);
}

PkaSet pka_set(const std::array<double, kPkaGroups>& values) {
  PkaSet set;
  // Only the nine per-group values are filled; the terminal rules stay empty.
  std::copy(values.begin(), values.end(), set.pka.begin());
  return set;
}

}  // namespace solvane
