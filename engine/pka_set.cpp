#include "engine/pka_set.h"

#include <algorithm>

namespace solvane {

bool PkaSet::has_terminal_rules() const {
  const auto given = [](const std::optional<double>& pka) { return pka.has_value(); };
  return std::any_of(nterm_by_first.begin(), nterm_by_first.end(), given) ||
         std::any_of(cterm_by_last.begin(), cterm_by_last.end(), given);
}

PkaSet pka_set(const std::array<double, kPkaGroups>& values) {
  PkaSet set;
  std::copy(values.begin(), values.end(), set.pka.begin());
  return set;
}

}  // namespace solvane
