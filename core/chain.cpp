/*
 * Checks chain settings and applies them to a chain's ionisable group counts. chain_settings_error
 * checks each number's range by itself, and chain_fit_error checks the numbers against a chain's
 * Cys and Lys. group_counts turns a Composition into per-group doubles and hands them to
 * apply_chain. termini_of finds the end residues, and chain_pka uses them to pick a terminus rule
 * before falling back to the set's plain pKa.
 */
#include "core/chain.h"

#include <algorithm>

#include "core/letters.h"

namespace solvane {
namespace {

std::optional<double> rule_for(const TerminalRule& rule, char residue) {
  // Any character outside A to Z has no rule, including the 0 of an unknown end. 'C' reads entry
  // 2.
  if (residue < 'A' || residue > 'Z') return std::nullopt;
  return rule[static_cast<std::size_t>(residue - 'A')];
}

}  // namespace

std::optional<std::string> chain_settings_error(const ChainSettings& chain) {
  struct Field {
    int64_t value;
    const char* what;
  };
  const Field fields[] = {{chain.nterm, "free N-termini"},
                          {chain.cterm, "free C-termini"},
                          {chain.disulfides, "disulfide bridges"},
                          {chain.modified_lys, "modified Lys"}};
  for (const Field& field : fields) {
    // Both bounds are inclusive: 0 and kMostInChain are accepted.
    if (field.value < 0 || field.value > kMostInChain) {
      return "the number of " + std::string(field.what) + " must be a whole number from 0 to " +
             std::to_string(kMostInChain);
    }
  }
  return std::nullopt;
}

std::optional<std::string> chain_fit_error(const ChainSettings& chain, int64_t cys, int64_t lys) {
  // Integer halving rounds down. With 5 Cys, 2 bridges fit, but 3 give "3 disulfide bridges need 6
  // Cys; the chain has 5".
  if (chain.disulfides > cys / 2) {
    const bool one = chain.disulfides == 1;
    return std::to_string(chain.disulfides) +
           (one ? " disulfide bridge needs " : " disulfide bridges need ") +
           std::to_string(2 * chain.disulfides) + " Cys; the chain has " + std::to_string(cys);
  }
  if (chain.modified_lys > lys) {
    return std::to_string(chain.modified_lys) +
           (chain.modified_lys == 1 ? " modified Lys is more than the chain's "
                                    : " modified Lys are more than the chain's ") +
           std::to_string(lys);
  }
  return std::nullopt;
}

Termini termini_of(std::string_view text) {
  const auto is_code = [](char c) { return letter_index(c) != 0; };
  const auto first = std::find_if(text.begin(), text.end(), is_code);
  // With no code letter, both ends stay 0, so chain_pka uses the set's plain terminus pKa.
  if (first == text.end()) return {};
  // From the far end: a long region is not read whole for its last letter.
  const auto last = std::find_if(text.rbegin(), text.rend(), is_code);
  return {*first, *last};
}

GroupCounts group_counts(const Composition& counts, const ChainSettings& chain) {
  GroupCounts groups{};
  for (int group = 0; group < kPkaGroups; ++group) {
    groups[group] = static_cast<double>(counts[kGroupLetter[group]]);
  }
  // This overwrites whatever was read for the two termini groups with the chain's settings.
  apply_chain(groups, chain);
  return groups;
}

void apply_chain(GroupCounts& counts, const ChainSettings& chain) {
  counts[GROUP_NTERM] = static_cast<double>(chain.nterm);
  counts[GROUP_CTERM] = static_cast<double>(chain.cterm);
  // Each bridge removes two Cys: 5 Cys with 2 bridges leave 1 titrating.
  counts[GROUP_CYS] -= 2 * static_cast<double>(chain.disulfides);
  counts[GROUP_LYS] -= static_cast<double>(chain.modified_lys);
}

std::optional<double> chain_pka(const PkaSet& set, PkaGroup group, const Termini& termini) {
  if (group == GROUP_NTERM) {
    if (const auto rule = rule_for(set.nterm_by_first, termini.first)) return rule;
  }
  if (group == GROUP_CTERM) {
    if (const auto rule = rule_for(set.cterm_by_last, termini.last)) return rule;
  }
  // This is reached for side chains, and for a terminus whose residue has no rule in the set.
  return set.pka[group];
}

}  // namespace solvane
