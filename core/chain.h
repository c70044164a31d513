// How a chain's ends and side chains are taken: its free termini, its disulfide bridges and its
// modified lysines, and the residues at its two ends, which some pKa sets take into account.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/pka_set.h"
#include "core/region.h"

namespace solvane {

struct ChainSettings {
  int64_t nterm = 1;         // free N-termini: 0 for an acetylated amine, 2 or more for chains
  int64_t cterm = 1;         // free C-termini: 0 for an amidated carboxyl
  int64_t disulfides = 0;    // bridges: each takes two Cys out of the titration
  int64_t modified_lys = 0;  // Lys that do not titrate

  bool is_default() const {
    return nterm == 1 && cterm == 1 && disulfides == 0 && modified_lys == 0;
  }
  bool operator==(const ChainSettings&) const = default;
};

// The most of anything a chain setting may count: far more than any chain has, and exact as a
// double.
inline constexpr int64_t kMostInChain = int64_t{1} << 40;

// Why chain settings cannot be used at all (a negative or absurd number), in plain words;
// nothing when they can.
std::optional<std::string> chain_settings_error(const ChainSettings& chain);

// Why these settings cannot apply to a chain with this many Cys and Lys: more bridges than its
// Cys can make, or more modified Lys than it has; nothing when they can.
std::optional<std::string> chain_fit_error(const ChainSettings& chain, int64_t cys, int64_t lys);

// The residues at the chain's two ends, upper-case one-letter codes; 0 where unknown.
struct Termini {
  char first = 0;
  char last = 0;
};

// The first and last characters of `text` that are one-letter codes.
Termini termini_of(std::string_view text);

// How many of each ionisable group a chain has, by PkaGroup, as doubles.
using GroupCounts = std::array<double, kPkaGroups>;

GroupCounts group_counts(const Composition& counts, const ChainSettings& chain = {});

// Gives side-chain counts the chain's termini, and takes its bridged Cys and modified Lys out.
void apply_chain(GroupCounts& counts, const ChainSettings& chain);

// The pKa a group takes in this chain: for a terminus, the set's rule for the residue there when
// it has one; nothing for a group the set leaves out.
std::optional<double> chain_pka(const PkaSet& set, PkaGroup group, const Termini& termini);

}  // namespace solvane
