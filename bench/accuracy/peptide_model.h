// The predicted measured pI of a peptide: a Henderson-Hasselbalch charge sum in which every
// titrating group has its own effective pKa, shifted from its group's pKa by what lies around
// it in the chain. Pure and stateless; standard C++ only.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pi_model.h"

namespace solvane::accuracy {

// The three kinds of charged neighbour whose presence shifts a group's pKa. Cys and Tyr are
// rarely charged near a peptide's pI and shift nothing.
enum NeighbourKind : int { NEIGHBOUR_ACID, NEIGHBOUR_BASE, NEIGHBOUR_HIS, NOT_A_NEIGHBOUR };
inline constexpr int kNeighbourKinds = 3;
inline constexpr std::array<NeighbourKind, kGroups> kNeighbourKindOfGroup = {
    NEIGHBOUR_ACID, NEIGHBOUR_ACID, NEIGHBOUR_ACID, NOT_A_NEIGHBOUR, NOT_A_NEIGHBOUR,
    NEIGHBOUR_BASE, NEIGHBOUR_BASE, NEIGHBOUR_BASE, NEIGHBOUR_HIS};

// Neighbours count up to this many residues away; 0 is the same residue (a terminus and the
// side chain of the residue that carries it).
inline constexpr int kNeighbourReach = 3;
inline constexpr int kDistances = kNeighbourReach + 1;
// A side chain this close to either end shifts by its position (0 = the terminal residue).
inline constexpr int kEndPositions = 3;
// The twenty amino acids: the terminal residue shifts its terminus's pKa by its own letter.
inline constexpr std::string_view kAminoAcids = "ACDEFGHIKLMNPQRSTVWY";
inline constexpr int kAminoAcidCount = 20;
// The training peptides hold 5 to 60 residues; shorter ones take the length term of 5.
inline constexpr int kShortestFittedLength = 5;

// The side-chain groups, in group order, and the index of each among them.
inline constexpr std::array<int, kGroups> kSideChainIndex = {-1, 0, 1, 2, 3, -1, 4, 5, 6};
inline constexpr int kSideChains = 7;

// The model's values. The effective pKa of one group is
//   pka[group]
//   + Σ over charged neighbours within kNeighbourReach residues: neighbour[acid?][kind][distance]
//   + (N terminus) n_terminal_residue[first letter], (C terminus) c_terminal_residue[last letter]
//   + (side chain) from_n_end[side chain][position] if it sits among the first kEndPositions
//                  residues, from_c_end[side chain][position from the end] among the last ones
//   + per_inverse_length[group] / max(length, kShortestFittedLength)
struct PeptideModel {
  PkaSet pka{};
  std::array<std::array<std::array<double, kDistances>, kNeighbourKinds>, 2> neighbour{};
  std::array<double, kAminoAcidCount> n_terminal_residue{};
  std::array<double, kAminoAcidCount> c_terminal_residue{};
  std::array<std::array<double, kEndPositions>, kSideChains> from_n_end{};
  std::array<std::array<double, kEndPositions>, kSideChains> from_c_end{};
  std::array<double, kGroups> per_inverse_length{};
};

// One titrating group of a peptide: which group, and the residue that carries it.
struct Site {
  Group group;
  int residue;
};

inline int amino_acid_index(char letter) {
  const auto at = kAminoAcids.find(letter);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// The group of a titrating side chain's letter, or nothing for a letter that carries no charge.
inline std::optional<Group> side_chain_group(char letter) {
  for (int g = 0; g < kGroups; ++g) {
    if (kGroupLetter[g] != 0 && kGroupLetter[g] == letter) return static_cast<Group>(g);
  }
  return std::nullopt;
}

// The sites of an upper-case chain: its N terminus on the first residue,
// its side chains, its C terminus on the last residue, in chain order.
inline std::vector<Site> peptide_sites(std::string_view residues) {
  std::vector<Site> sites;
  if (residues.empty()) return sites;
  sites.push_back({NTERM, 0});
  for (int i = 0; i < static_cast<int>(residues.size()); ++i) {
    if (const auto group = side_chain_group(residues[i])) sites.push_back({*group, i});
  }
  sites.push_back({CTERM, static_cast<int>(residues.size()) - 1});
  return sites;
}

// The shift of one site by its charged neighbours. Sites are in chain order, so the search
// stops at the first one out of reach on either side.
inline double neighbour_shift(const PeptideModel& model, const std::vector<Site>& sites,
                              std::size_t at) {
  const auto& row = model.neighbour[kGroupIsAcid[sites[at].group] ? 0 : 1];
  double shift = 0;
  const auto add = [&](const Site& other) {
    const NeighbourKind kind = kNeighbourKindOfGroup[other.group];
    if (kind != NOT_A_NEIGHBOUR) shift += row[kind][std::abs(other.residue - sites[at].residue)];
  };
  for (std::size_t k = at; k-- > 0 && sites[at].residue - sites[k].residue <= kNeighbourReach;) {
    add(sites[k]);
  }
  for (std::size_t k = at + 1;
       k < sites.size() && sites[k].residue - sites[at].residue <= kNeighbourReach; ++k) {
    add(sites[k]);
  }
  return shift;
}

// The effective pKa of site `at` of `residues`.
inline double effective_pka(const PeptideModel& model, std::string_view residues,
                            const std::vector<Site>& sites, std::size_t at) {
  const Site site = sites[at];
  const int length = static_cast<int>(residues.size());
  double pka = model.pka[site.group] + neighbour_shift(model, sites, at) +
               model.per_inverse_length[site.group] / std::max(length, kShortestFittedLength);
  if (site.group == NTERM) {
    if (const int aa = amino_acid_index(residues.front()); aa >= 0) {
      pka += model.n_terminal_residue[aa];
    }
  } else if (site.group == CTERM) {
    if (const int aa = amino_acid_index(residues.back()); aa >= 0) {
      pka += model.c_terminal_residue[aa];
    }
  } else {
    const int side_chain = kSideChainIndex[site.group];
    const int from_end = length - 1 - site.residue;
    if (site.residue < kEndPositions) pka += model.from_n_end[side_chain][site.residue];
    if (from_end < kEndPositions) pka += model.from_c_end[side_chain][from_end];
  }
  return pka;
}

// The net charge of sites that each titrate at their own pKa, as a function of pH; the Ka are
// worked out once, so each pH costs one power of ten.
class SiteCharge {
 public:
  void add(bool acid, double pka) { sites_.push_back({acid, ten_to(-pka)}); }

  double net_charge(double ph) const {
    const double h = ten_to(-ph);
    double charge = 0;
    for (const auto& s : sites_) charge += s.acid ? -s.ka / (h + s.ka) : h / (h + s.ka);
    return charge;
  }

  // -dq/dpH: ln 10 times the sum of each site's charged share s times (1 - s).
  double buffering(double ph) const {
    const double h = ten_to(-ph);
    double sum = 0;
    for (const auto& s : sites_) sum += h * s.ka / ((h + s.ka) * (h + s.ka));
    return kLn10 * sum;
  }

 private:
  struct Entry {
    bool acid;
    double ka;
  };
  std::vector<Entry> sites_;
};

// Upper-cased letters of a record; other bytes are no residues.
inline std::string residue_letters(std::string_view record) {
  std::string letters;
  for (char c : record) {
    if (const int letter = letter_index(c); letter >= 0) letters.push_back(char('A' + letter));
  }
  return letters;
}

inline SiteCharge peptide_charge(const PeptideModel& model, std::string_view residues) {
  const auto sites = peptide_sites(residues);
  SiteCharge charge;
  for (std::size_t k = 0; k < sites.size(); ++k) {
    charge.add(kGroupIsAcid[sites[k].group], effective_pka(model, residues, sites, k));
  }
  return charge;
}

// The predicted pI of a record of any letters, with the slope of its charge there; nothing when
// it holds no letter or its charge keeps one sign from pH 0 to 14.
inline std::optional<Prediction> predict_peptide(const PeptideModel& model,
                                                 std::string_view record) {
  const std::string residues = residue_letters(record);
  if (residues.empty()) return std::nullopt;
  const SiteCharge charge = peptide_charge(model, residues);
  const auto pi = charge_root(charge);
  if (!pi) return std::nullopt;
  return Prediction{*pi, charge.buffering(*pi)};
}

inline std::optional<double> predicted_peptide_pi(const PeptideModel& model,
                                                  std::string_view record) {
  const auto prediction = predict_peptide(model, record);
  return prediction ? std::optional<double>(prediction->pi) : std::nullopt;
}

}  // namespace solvane::accuracy
