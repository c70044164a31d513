/*
 * Checks and describes PkaSet values. is_usable_pka's range test underlies both is_usable, a yes
 * or no, and pka_range_error, which names the first value outside the range. terminal_rule_text
 * and group_name give the text that the dialog and messages show.
 */
#include "core/pka_set.h"

#include <algorithm>
#include <cmath>

#include "core/text_format.h"

namespace solvane {

bool PkaSet::has_terminal_rules() const {
  const auto given = [](const std::optional<double>& pka) { return pka.has_value(); };
  return std::any_of(nterm_by_first.begin(), nterm_by_first.end(), given) ||
         std::any_of(cterm_by_last.begin(), cterm_by_last.end(), given);
}

namespace {

// The names are in PkaGroup order, so group_name indexes them by the enum's value.
constexpr std::array<std::string_view, kPkaGroups> kGroupNames = {
    "N-terminus", "His", "Arg", "Lys", "C-terminus", "Asp", "Glu", "Tyr", "Cys"};

std::string outside(std::string_view what, double pka) {
  // Builds "Tyr -308 lies outside -50 to 100". number_text's first character is kept only for a
  // negative value.
  return std::string(what) + " " + number_text(pka).substr(pka < 0 ? 0 : 1) + " lies outside " +
         pka_range_text();
}

// The first value of a rule outside the range, named by its residue.
std::optional<std::string> rule_error(const TerminalRule& rule, std::string_view terminus) {
  for (std::size_t r = 0; r < rule.size(); ++r) {
    if (rule[r] && !is_usable_pka(*rule[r])) {
      // Names the first residue, from A to Z, whose value is out of range, as "N-terminus of A".
      return outside(std::string(terminus) + " of " + static_cast<char>('A' + r), *rule[r]);
    }
  }
  return std::nullopt;
}

}  // namespace

std::string terminal_rule_text(const TerminalRule& rule) {
  std::string text;
  for (std::size_t r = 0; r < rule.size(); ++r) {
    if (!rule[r]) continue;
    if (!text.empty()) text += ", ";
    const std::string value = number_text(*rule[r]);
    text.append(1, static_cast<char>('A' + r)).append(" ");
    text.append(value.front() == ' ' ? value.substr(1) : value);
  }
  return text;
}

bool is_usable_pka(double pka) {
  // NaN fails both comparisons, so it is never usable.
  return pka >= kLowestPka && pka <= kHighestPka;
}

std::string pka_range_text() {
  return number_text(kLowestPka) + " to" + number_text(kHighestPka);
}

std::string_view group_name(PkaGroup group) {
  // .at throws std::out_of_range for any value outside the nine groups.
  return kGroupNames.at(static_cast<std::size_t>(group));
}

std::optional<std::string> pka_range_error(const PkaSet& set) {
  // Checks the nine groups in PkaGroup order, then the N-terminal rules, then the C-terminal ones;
  // the first bad value found is the one named.
  for (int group = 0; group < kPkaGroups; ++group) {
    const std::optional<double>& pka = set.pka[group];
    if (pka && !is_usable_pka(*pka)) return outside(group_name(PkaGroup(group)), *pka);
  }
  if (auto why = rule_error(set.nterm_by_first, "N-terminus")) return why;
  return rule_error(set.cterm_by_last, "C-terminus");
}

bool is_usable(const PkaSet& set) {
  // A group that does not titrate has no value and counts as usable.
  const auto usable = [](const std::optional<double>& pka) { return !pka || is_usable_pka(*pka); };
  return std::all_of(set.pka.begin(), set.pka.end(), usable) &&
         std::all_of(set.nterm_by_first.begin(), set.nterm_by_first.end(), usable) &&
         std::all_of(set.cterm_by_last.begin(), set.cterm_by_last.end(), usable);
}

PkaSet pka_set(const std::array<double, kPkaGroups>& values) {
  PkaSet set;
  // Each double becomes a present value, so every group titrates and the set has no terminal
  // rules.
  std::copy(values.begin(), values.end(), set.pka.begin());
  return set;
}

}  // namespace solvane
