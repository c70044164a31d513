// The published pKa sets, as the IPC 2.0 paper tabulates them, and the three of our pKa dialog.
#pragma once

#include <array>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "pi_model.h"

namespace solvane::accuracy {

// A terminal pKa that depends on the residue at that end of the chain.
struct TerminalRule {
  char residue;
  double pka;
};

struct PublishedSet {
  std::string_view name;
  PkaSet pka;  // Cterm, D, E, C, Y, Nterm, K, R, H
  std::span<const TerminalRule> n_terminal_rules = {};
  std::span<const TerminalRule> c_terminal_rules = {};
};

inline constexpr double kNone = kDoesNotTitrate;

inline constexpr std::array<TerminalRule, 7> kBjellqvistNTerminal = {
    {{'A', 7.59}, {'M', 7.0}, {'S', 6.93}, {'P', 8.36}, {'T', 6.82}, {'V', 7.44}, {'E', 7.7}}};
inline constexpr std::array<TerminalRule, 2> kBjellqvistCTerminal = {{{'D', 4.55}, {'E', 4.75}}};

// The sets as the IPC 2.0 paper tabulates them, then the three of our pKa dialog.
inline const std::array<PublishedSet, 22> kPublishedSets = {{
    {"ipc2_protein", {6.065, 3.766, 4.497, 7.89, 11.491, 5.779, 9.247, 10.223, 5.492}},
    {"ipc2_peptide", {2.977, 3.969, 4.504, 9.454, 9.153, 7.947, 8.165, 11.493, 6.439}},
    {"ipc_protein", {2.869, 3.872, 4.412, 7.555, 10.85, 9.094, 9.052, 11.84, 5.637}},
    {"ipc_peptide", {2.383, 3.887, 4.317, 8.297, 10.071, 9.564, 10.517, 12.503, 6.018}},
    {"emboss_ipc", {3.6, 3.9, 4.1, 8.5, 10.1, 8.6, 10.8, 12.5, 6.5}},
    {"dtaselect", {3.1, 4.4, 4.4, 8.5, 10.0, 8.0, 10.0, 12.0, 6.5}},
    {"solomon", {2.4, 3.9, 4.3, 8.3, 10.1, 9.6, 10.5, 12.5, 6.0}},
    {"sillero", {3.2, 4.0, 4.5, 9.0, 10.0, 8.2, 10.4, 12.0, 6.4}},
    {"rodwell", {3.1, 3.68, 4.25, 8.33, 10.07, 8.0, 11.5, 11.5, 6.0}},
    {"patrickios", {4.2, 4.2, 4.2, kNone, kNone, 11.2, 11.2, 11.2, kNone}},
    {"wikipedia", {3.65, 3.9, 4.07, 8.18, 10.46, 8.2, 10.54, 12.48, 6.04}},
    {"grimsley", {3.3, 3.5, 4.2, 6.8, 10.3, 7.7, 10.5, 12.04, 6.6}},
    {"lehninger_book", {2.34, 3.86, 4.25, 8.33, 10.0, 9.69, 10.5, 12.4, 6.0}},
    {"bjellqvist",
     {3.55, 4.05, 4.45, 9.0, 10.0, 7.5, 10.0, 12.0, 5.98},
     kBjellqvistNTerminal,
     kBjellqvistCTerminal},
    {"toseland", {3.19, 3.6, 4.29, 6.87, 9.61, 8.71, 10.45, 12.0, 6.33}},
    {"thurlkill", {3.67, 3.67, 4.25, 8.55, 9.84, 8.0, 10.4, 12.0, 6.54}},
    {"nozaki", {3.8, 4.0, 4.4, 9.5, 9.6, 7.5, 10.4, 12.0, 6.3}},
    {"dawson", {3.2, 3.9, 4.3, 8.3, 10.1, 8.2, 10.5, 12.0, 6.0}},
    {"emboss", {3.6, 3.9, 4.1, 8.5, 10.1, 7.5, 10.8, 12.5, 6.5}},
    {"default", {2.2, 3.8, 4.25, 8.33, 10.07, 9.69, 10.53, 12.48, 6.01}},
    {"lehninger", {2.2, 3.8, 4.25, 8.33, 10.07, 9.69, 10.53, 12.48, 6.0}},
    {"tanford", {3.5, 4.5, 4.6, 9.3, 9.7, 8.0, 10.4, 12.0, 6.2}},
}};

inline const PublishedSet& published_set(std::string_view name) {
  for (const auto& set : kPublishedSets) {
    if (set.name == name) return set;
  }
  throw std::runtime_error("no pKa set " + std::string(name));
}

inline double terminal_pka(std::span<const TerminalRule> rules, char residue, double otherwise) {
  for (const auto& rule : rules) {
    if (rule.residue == residue) return rule.pka;
  }
  return otherwise;
}

// The set's pKa values for one chain, its terminal rules applied.
inline PkaSet pka_for_chain(const PublishedSet& set, std::string_view sequence) {
  PkaSet pka = set.pka;
  if (sequence.empty()) return pka;
  pka[NTERM] = terminal_pka(set.n_terminal_rules, sequence.front(), pka[NTERM]);
  pka[CTERM] = terminal_pka(set.c_terminal_rules, sequence.back(), pka[CTERM]);
  return pka;
}

// A set's exact pI of a chain of upper-case residue letters, with the slope of its charge
// there, which an interval's width follows.
inline std::optional<Prediction> predict_exact(const PublishedSet& set, std::string_view residues) {
  const ChargeCurve curve(pka_for_chain(set, residues), chain_counts(count_letters(residues)));
  const auto pi = exact_pi(curve);
  if (!pi) return std::nullopt;
  return Prediction{*pi, curve.buffering(*pi)};
}

}  // namespace solvane::accuracy
