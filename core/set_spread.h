// How far the published pKa sets disagree about one chain: the envelope of their charge curves
// and the range of their pHi, which a figure shades behind the curve of the set in use.
#pragma once

#include <optional>

#include "core/curve.h"
#include "core/titration.h"

namespace solvane {

struct SetSpread {
  int sets = 0;  // the published sets that could titrate the chain
  CurveValues lowest{};
  CurveValues highest{};
  std::optional<double> lowest_phi;  // among the sets whose charge changes sign
  std::optional<double> highest_phi;
};

// The chain of `request`, with its chain settings, titrated under every published built-in set
// (all but the program's own three); a set that refuses it is left out.
SetSpread published_set_spread(const TitrationRequest& request);

}  // namespace solvane
