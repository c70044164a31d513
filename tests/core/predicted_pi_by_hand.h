// The predicted pI's rules written out from the model files' own description (bench/accuracy),
// in long double and with a bisection of their own, for the tests to check the program against:
// the files read as "name value" lines, what each side gives by model_choice.txt, the exact pI
// of a reference set, the protein model and the calibrated interval.
#pragma once

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace solvane::by_hand {

using Values = std::map<std::string, long double>;

inline Values read_model(const std::string& name) {
  std::ifstream in(std::string(SOLVANE_MODEL_DIR) + "/" + name);
  Values values;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string key;
    long double value = 0;
    fields >> key >> value;
    values[key] = value;
  }
  return values;
}

// "peptide" or "protein": whether that side gives its fitted model's pI.
inline bool model_ships(const std::string& side) {
  return read_model("model_choice.txt").at(side + "_model_ships") != 0;
}

inline long double boundary() {
  return read_model("model_boundary.txt").at("protein_from_residues");
}

// A titrating group: acid or base, its pKa and how many the chain has.
struct Group {
  bool acid;
  long double pka;
  long double count;
};

inline long double charge(const std::vector<Group>& groups, long double ph) {
  long double q = 0;
  for (const Group& g : groups) {
    const long double shift = std::pow(10.0L, ph - g.pka);
    q += g.acid ? -g.count * shift / (1 + shift) : g.count / (1 + shift);
  }
  return q;
}

inline long double root(const std::vector<Group>& groups) {
  long double low = 0;
  long double high = 14;
  for (int step = 0; step < 90; ++step) {
    const long double middle = (low + high) / 2;
    (charge(groups, middle) > 0 ? low : high) = middle;
  }
  return (low + high) / 2;
}

// -dq/dpH: ln 10 times each group's count times its charged share x times (1 - x).
inline long double slope(const std::vector<Group>& groups, long double ph) {
  long double sum = 0;
  for (const Group& g : groups) {
    const long double x = 1 / (1 + std::pow(10.0L, g.acid ? g.pka - ph : ph - g.pka));
    sum += g.count * x * (1 - x);
  }
  return std::log(10.0L) * sum;
}

inline long double count_of(const std::string& sequence, char letter, std::size_t first = 0,
                            std::size_t residues = std::string::npos) {
  long double n = 0;
  std::size_t seen = 0;
  for (char c : sequence) {
    if (c < 'A' || c > 'Z') continue;
    if (seen >= first && seen - first < residues && c == letter) n += 1;
    ++seen;
  }
  return n;
}

// The published pKa of the two reference sets (IPC 2.0), by group: C terminus, D, E, C, Y,
// N terminus, K, R, H.
inline std::vector<long double> reference_pka(const std::string& side) {
  if (side == "peptide")
    return {2.977L, 3.969L, 4.504L, 9.454L, 9.153L, 7.947L, 8.165L, 11.493L, 6.439L};
  return {6.065L, 3.766L, 4.497L, 7.89L, 11.491L, 5.779L, 9.247L, 10.223L, 5.492L};
}

// One free terminus of each kind and the side chains of an upper-case sequence, each of its
// group counted `weight` among the first `leading` residues.
inline std::vector<Group> chain_groups(const std::vector<long double>& pka,
                                       const std::string& sequence, std::size_t leading = 0,
                                       long double weight = 1) {
  const std::string letters = "DECYKRH";
  const std::vector<bool> acid = {true, true, true, true, false, false, false};
  const std::vector<int> group = {1, 2, 3, 4, 6, 7, 8};
  std::vector<Group> groups = {{true, pka[0], 1}, {false, pka[5], 1}};
  for (std::size_t k = 0; k < letters.size(); ++k) {
    const long double head = count_of(sequence, letters[k], 0, leading);
    groups.push_back(
        {acid[k], pka[group[k]], count_of(sequence, letters[k]) - (1 - weight) * head});
  }
  return groups;
}

// The groups of the protein model as predicted_pi_model.txt describes it.
inline std::vector<Group> protein_model_groups(const std::string& sequence) {
  const Values m = read_model("predicted_pi_model.txt");
  const std::vector<long double> pka = {m.at("pka_cterm"), m.at("pka_asp"), m.at("pka_glu"),
                                        m.at("pka_cys"),   m.at("pka_tyr"), m.at("pka_nterm"),
                                        m.at("pka_lys"),   m.at("pka_arg"), m.at("pka_his")};
  return chain_groups(pka, sequence, static_cast<std::size_t>(m.at("leading_residues")),
                      m.at("leading_weight"));
}

// The interval as its file describes it: the predicted pI -/+ the share's quantile times
// max(scale_constant + scale_per_inverse_root_buffering / sqrt(buffering), scale_floor), the
// quantile linear between the tabled shares (here for a share halfway between two of them).
struct Bounds {
  long double low;
  long double high;
};

inline Bounds interval_between(const std::string& side, long double pi, long double buffering,
                               int hundredths) {
  const Values c = read_model(side + "_interval.txt");
  const auto quantile = [&c](int k) {
    std::ostringstream key;
    key << "quantile_0." << (k < 10 ? "0" : "") << k;
    return c.at(key.str());
  };
  const long double scale = std::max(
      c.at("scale_constant") + c.at("scale_per_inverse_root_buffering") / std::sqrt(buffering),
      c.at("scale_floor"));
  const long double half = (quantile(hundredths) + quantile(hundredths + 1)) / 2 * scale;
  return {std::max(pi - half, 0.0L), std::min(pi + half, 14.0L)};
}

}  // namespace solvane::by_hand
