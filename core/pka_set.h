// A set of pKa values: the nine ionisable groups of the model, and the terminal pKa values that
// some sets give by terminal residue.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/letters.h"

namespace solvane {

// The groups in the order of the pKa dialog's fields.
enum PkaGroup : int {
  GROUP_NTERM,
  GROUP_HIS,
  GROUP_ARG,
  GROUP_LYS,
  GROUP_CTERM,
  GROUP_ASP,
  GROUP_GLU,
  GROUP_TYR,
  GROUP_CYS,
};
inline constexpr int kPkaGroups = 9;

// Letter index of each group's side chain; 0 for the two termini.
inline constexpr std::array<int, kPkaGroups> kGroupLetter = {
    0, LETTER_H, LETTER_R, LETTER_K, 0, LETTER_D, LETTER_E, LETTER_Y, LETTER_C};

// A terminal group's pKa by the one-letter code of the residue that carries it, A to Z;
// nothing where the group's own value holds.
using TerminalRule = std::array<std::optional<double>, 26>;

struct PkaSet {
  // By PkaGroup; nothing for a group that does not titrate in this set.
  std::array<std::optional<double>, kPkaGroups> pka{};
  TerminalRule nterm_by_first;  // the amine's pKa by the chain's first residue
  TerminalRule cterm_by_last;   // the carboxyl's pKa by the chain's last residue

  bool has_terminal_rules() const;
};

// The pKa values the program titrates. Far wider than any real ionisable group, and narrow
// enough that count x Ka stays finite for any count of residues, and a free amino acid's species
// arithmetic for any three of them, so no group is ever lost to the double range.
inline constexpr double kLowestPka = -50;
inline constexpr double kHighestPka = 100;

// Whether a pKa lies in that range (NaN does not).
bool is_usable_pka(double pka);

// Whether every group of a set that titrates has a usable pKa, its terminal rules included.
bool is_usable(const PkaSet& set);

// "-50 to 100".
std::string pka_range_text();

// The first pKa of the set outside the range, named: "Tyr -308 lies outside -50 to 100";
// nothing when every value is usable.
std::optional<std::string> pka_range_error(const PkaSet& set);

// What the user calls each group, by PkaGroup: "N-terminus", "His", ...
std::string_view group_name(PkaGroup group);

// A terminal rule as the pKa dialog shows it, by residue in alphabetical order, each value as the
// fields show numbers: "A 7.59, E 7.7, M 7"; empty for a rule that gives no residue a value.
std::string terminal_rule_text(const TerminalRule& rule);

// The values of a set for the nine groups, in the order of PkaGroup.
PkaSet pka_set(const std::array<double, kPkaGroups>& values);

}  // namespace solvane
