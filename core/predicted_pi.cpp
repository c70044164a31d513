/*
 * Predicts the pI a chain shows when measured, and an interval around it. predict_pi picks a side
 * by residue count, or takes a forced one. A side whose model does not ship falls back to
 * exact_phi on its reference set's terms. The protein side builds ChargeTerms from the
 * composition, with the first residues down-weighted, and solves them with exact_phi. The peptide
 * side lists each titrating group in chain order, shifts each pKa by its neighbours, its terminal
 * residue or end place, and the chain length, then bisects the summed site charge. Each Prediction
 * carries -dq/dpH at its pI, which predicted_interval turns into a scale for a calibrated
 * quantile.
 */
#include "core/predicted_pi.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "core/charge_terms.h"
#include "core/encoding.h"
#include "core/exact_phi.h"
#include "core/letters.h"
#include "core/pka_table.h"
#include "core/prediction_models.h"

namespace solvane {
namespace {

constexpr double kLowestPh = 0;
constexpr double kHighestPh = 14;
// Halvings of [0, 14] down to 1.2e-14 pH: a fixed count gives the same root on every run.
constexpr int kBisections = 50;

// h = 10^-pH, computed as exp(-ln10 * pH).
double h_of(double ph) {
  return std::exp(-std::numbers::ln10 * ph);
}

// A charge that titrates site by site, each at its own Ka.
class SiteCharge {
 public:
  // Ka is kept as 10^-pKa, so at() and buffering() need no pow for each pH they are asked about.
  void add(bool acid, double pka) { sites_.push_back({acid, std::pow(10.0, -pka)}); }

  // An acid site adds minus its charged share Ka/(h+Ka), a base plus its charged share h/(h+Ka); a
  // base of pKa 9 at pH 9 has h = Ka and adds +0.5.
  double at(double ph) const {
    const double h = h_of(ph);
    double charge = 0;
    for (const Site& s : sites_) charge += s.acid ? -s.ka / (h + s.ka) : h / (h + s.ka);
    return charge;
  }

  // -dq/dpH: ln 10 times the sum of each site's charged share s times (1 - s).
  double buffering(double ph) const {
    const double h = h_of(ph);
    double sum = 0;
    // h*Ka/(h+Ka)^2 is s(1-s) for a base (s = h/(h+Ka)) and for an acid (s = Ka/(h+Ka)) alike, so
    // one formula serves both kinds.
    for (const Site& s : sites_) sum += h * s.ka / ((h + s.ka) * (h + s.ka));
    return std::numbers::ln10 * sum;
  }

  // The pH where the charge, which only falls as the pH rises, is zero; nothing when it keeps
  // one sign from pH 0 to 14.
  std::optional<double> root() const {
    double positive = kLowestPh;
    double negative = kHighestPh;
    // The bracket needs a positive charge at pH 0 and a negative one at pH 14; a charge of exactly
    // zero at either end also gives nothing.
    if (at(positive) <= 0 || at(negative) >= 0) return std::nullopt;
    // positive always stays where the charge is above zero and negative where it is not, so the
    // root stays between them; 50 halvings leave a width of 14/2^50.
    for (int i = 0; i < kBisections; ++i) {
      const double middle = (positive + negative) / 2;
      (at(middle) > 0 ? positive : negative) = middle;
    }
    return (positive + negative) / 2;
  }

 private:
  struct Site {
    bool acid;
    double ka;
  };
  std::vector<Site> sites_;
};

// A titrating group of a peptide, and the residue that carries it.
struct PeptideSite {
  PkaGroup group;
  int residue;
};

// kGroupLetter holds a 1-based index into kAlphabet, and 0 for a group with no letter, such as a
// terminus, which never matches; the letter is compared exactly as given.
std::optional<PkaGroup> side_chain_of(char letter) {
  for (int g = 0; g < kPkaGroups; ++g) {
    if (kGroupLetter[g] != 0 && kAlphabet[kGroupLetter[g] - 1] == letter) return PkaGroup(g);
  }
  return std::nullopt;
}

// Tyr, Cys and any other group fall to the default and shift no neighbour.
NeighbourKind neighbour_kind(PkaGroup group) {
  switch (group) {
    case GROUP_CTERM:
    case GROUP_ASP:
    case GROUP_GLU:
      return NEIGHBOUR_ACID;
    case GROUP_NTERM:
    case GROUP_LYS:
    case GROUP_ARG:
      return NEIGHBOUR_BASE;
    case GROUP_HIS:
      return NEIGHBOUR_HIS;
    default:
      return NOT_A_NEIGHBOUR;
  }
}

// The N terminus on the first residue, the side chains, the C terminus on the last, in chain
// order.
std::vector<PeptideSite> sites_of(std::string_view residues) {
  // The N terminus sits on residue 0 and the C terminus on the last residue; in a one-residue
  // chain both sit on residue 0, so they are neighbours at distance 0.
  std::vector<PeptideSite> sites{{GROUP_NTERM, 0}};
  for (int i = 0; i < static_cast<int>(residues.size()); ++i) {
    if (const auto group = side_chain_of(residues[i])) sites.push_back({*group, i});
  }
  sites.push_back({GROUP_CTERM, static_cast<int>(residues.size()) - 1});
  return sites;
}

double neighbour_shift(const PeptideModel& model, const std::vector<PeptideSite>& sites,
                       std::size_t at) {
  // The row is 1 for an acid being shifted and 0 for a base, the same index read_peptide fills.
  const auto& row = model.neighbour[is_acid_group(sites[at].group) ? 1 : 0];
  double shift = 0;
  for (std::size_t k = 0; k < sites.size(); ++k) {
    // Sites on the same residue are 0 away. For example, an Asp on residue 2 and a Lys on residue
    // 4 are 2 apart, so row[NEIGHBOUR_BASE][2] is added to the Asp.
    const int away = std::abs(sites[k].residue - sites[at].residue);
    const NeighbourKind kind = neighbour_kind(sites[k].group);
    if (k == at || away > kNeighbourReach || kind == NOT_A_NEIGHBOUR) continue;
    shift += row[kind][away];
  }
  return shift;
}

double terminal_shift(const std::array<double, 20>& shifts, char residue) {
  // A letter outside kAminoAcids adds no terminal shift.
  const std::size_t at = kAminoAcids.find(residue);
  return at == std::string_view::npos ? 0 : shifts[at];
}

double effective_pka(const PeptideModel& model, std::string_view residues,
                     const std::vector<PeptideSite>& sites, std::size_t at) {
  const PeptideSite site = sites[at];
  const int length = static_cast<int>(residues.size());
  // The length term divides by at least kShortestFittedLength, so a 3-residue peptide takes the
  // term of 5. read_peptide gives every group a pKa, so the dereference always has a value.
  double pka = *model.pka.pka[site.group] + neighbour_shift(model, sites, at) +
               model.per_inverse_length[site.group] / std::max(length, kShortestFittedLength);
  // A terminus takes its end residue's shift and none of the end-place shifts below.
  if (site.group == GROUP_NTERM) return pka + terminal_shift(model.n_terminal_residue, residues[0]);
  if (site.group == GROUP_CTERM) {
    return pka + terminal_shift(model.c_terminal_residue, residues.back());
  }
  // In a 10-residue chain residue 8 is 1 from the C end. In a short chain a side chain can be near
  // both ends and take both shifts.
  const int from_end = length - 1 - site.residue;
  if (site.residue < kEndPlaces) pka += model.from_n_end[site.group][site.residue];
  if (from_end < kEndPlaces) pka += model.from_c_end[site.group][from_end];
  return pka;
}

std::optional<Prediction> predict_peptide(std::string_view residues) {
  // An empty chain has no residues[0], and sites_of would put the C terminus on residue -1.
  if (residues.empty()) return std::nullopt;
  const PeptideModel& model = prediction_models().peptide;
  const std::vector<PeptideSite> sites = sites_of(residues);
  SiteCharge charge;
  for (std::size_t k = 0; k < sites.size(); ++k) {
    charge.add(is_acid_group(sites[k].group), effective_pka(model, residues, sites, k));
  }
  const std::optional<double> pi = charge.root();
  if (!pi) return std::nullopt;
  return Prediction{*pi, charge.buffering(*pi), PiModel::Peptide};
}

// The protein model's terms: the same Ka for every protein, only the counts change.
ChargeTerms protein_terms(const Composition& whole, const Composition& leading) {
  const ProteinModel& model = prediction_models().protein;
  GroupCounts counts = group_counts(whole);
  const GroupCounts first = group_counts(leading);
  for (int group = 0; group < kPkaGroups; ++group) {
    if (kGroupLetter[group] != 0) counts[group] -= (1 - model.leading_weight) * first[group];
  }
  // The Ka depend only on the model, so they are built once on first call, and each call copies
  // them and sets only the counts.
  static const ChargeTerms model_terms = charge_terms(model.pka, GroupCounts{});
  ChargeTerms terms = model_terms;
  set_counts(terms, counts);
  return terms;
}

// This is the same sum as SiteCharge::buffering, with t.count_ka in the place of a single site's
// Ka.
double buffering_of(const ChargeTerms& terms, double ph) {
  const double h = h_of(ph);
  double sum = 0;
  for (int i = 0; i < terms.size; ++i) {
    const ChargeTerm& t = terms.items[i];
    sum += t.count_ka * h / ((h + t.ka) * (h + t.ka));
  }
  return std::numbers::ln10 * sum;
}

std::optional<Prediction> predict_protein(const ChainContent& content) {
  const ChargeTerms terms = protein_terms(content.composition, content.leading);
  const std::optional<double> pi = exact_phi(terms);
  if (!pi) return std::nullopt;
  return Prediction{*pi, buffering_of(terms, *pi), PiModel::Protein};
}

// A side whose model did not ship gives its reference set's exact pI: one free N and C terminus
// and the side chains of the composition.
std::optional<Prediction> predict_reference(PiModel side, const ChainContent& content) {
  const std::string_view name =
      side == PiModel::Peptide ? kPeptideReferenceSet : kProteinReferenceSet;
  const ChargeTerms terms = charge_terms(find_builtin_pka_set(name)->values,
                                         group_counts(content.composition), content.ends);
  const std::optional<double> pi = exact_phi(terms);
  if (!pi) return std::nullopt;
  return Prediction{*pi, buffering_of(terms, *pi), side};
}

bool model_ships(PiModel side) {
  const PredictionModels& models = prediction_models();
  return side == PiModel::Peptide ? models.peptide_model_ships : models.protein_model_ships;
}

const IntervalCalibration& calibration_of(PiModel model) {
  const PredictionModels& models = prediction_models();
  return model == PiModel::Peptide ? models.peptide_interval : models.protein_interval;
}

// The calibrated quantile for a share, linear between the tabled shares and from 0 at share 0.
double score_quantile(const IntervalCalibration& c, double share) {
  // Tabled share k/100 sits at position k. For share 0.905, the position is 90.5, so the result is
  // halfway between quantile[89] and quantile[90]. Below 0.01 it interpolates from 0. At 0.99 or
  // above, below is clamped to 99 and quantile[98] is returned.
  const double position = share * 100;  // k at the k-th tabled share
  const int below = std::min(static_cast<int>(position), kCalibratedShares);
  const auto at = [&c](int k) { return k == 0 ? 0.0 : c.quantile[k - 1]; };
  if (below == kCalibratedShares) return at(below);
  return at(below) + (at(below + 1) - at(below)) * (position - below);
}

}  // namespace

std::int64_t protein_from_residues() {
  return prediction_models().protein_from_residues;
}

// A chain of exactly protein_from_residues residues takes the protein side.
PiModel model_for(std::int64_t residues) {
  return residues < protein_from_residues() ? PiModel::Peptide : PiModel::Protein;
}

// predicted_interval clamps both bounds to [0, 14], so this holds when the clamp reached both
// ends.
bool spans_whole_range(const PiInterval& interval) {
  return interval.low <= 0 && interval.high >= 14;
}

std::string prediction_source(PiModel side) {
  const PredictionModels& models = prediction_models();
  const bool peptide = side == PiModel::Peptide;
  if (peptide ? models.peptide_model_ships : models.protein_model_ships) {
    return peptide ? "peptide model" : "protein model";
  }
  return "exact pI of " + std::string(peptide ? kPeptideReferenceSet : kProteinReferenceSet);
}

std::optional<Prediction> predict_pi(const ChainContent& content, std::optional<PiModel> forced) {
  // A forced side overrides the length. A side that does not ship goes to its reference set even
  // when forced. The peptide model needs every letter, so a chain whose kept letters fall short of
  // its residue count gets nothing.
  const PiModel model = forced.value_or(model_for(content.residues));
  if (!model_ships(model)) return predict_reference(model, content);
  if (model == PiModel::Protein) return predict_protein(content);
  if (static_cast<std::int64_t>(content.letters.size()) != content.residues) return std::nullopt;
  return predict_peptide(content.letters);
}

bool is_interval_share(double share) {
  // The 1e-12 margin lets a share that rounds a little above 0.99 still pass.
  return share > 0 && share <= kMostIntervalShare + 1e-12;
}

std::optional<PiInterval> predicted_interval(const Prediction& prediction, double share) {
  if (!is_interval_share(share)) return std::nullopt;
  const IntervalCalibration& c = calibration_of(prediction.model);
  // A flatter curve (smaller buffering) gives a larger scale, never below scale_floor. With
  // constant 0.1, coefficient 0.05 and buffering 0.25, the scale is 0.1 + 0.05/0.5 = 0.2. When the
  // coefficient is positive and the buffering is near zero, the scale grows huge and both bounds
  // clamp to 0 and 14.
  const double scale = std::max(
      c.scale_constant + c.scale_per_inverse_root_buffering / std::sqrt(prediction.buffering),
      c.scale_floor);
  const double half_width = score_quantile(c, share) * scale;
  return PiInterval{std::max(prediction.pi - half_width, kLowestPh),
                    std::min(prediction.pi + half_width, kHighestPh)};
}

int leading_residues() {
  return prediction_models().protein.leading_residues;
}

// Only characters that are A to Z after cp1252_upper use up one of `residues`; other characters
// are skipped. A letter whose letter_index is 0 uses up a place but is not counted.
Composition leading_composition(std::string_view text, int residues) {
  Composition counts{};
  for (char c : text) {
    if (residues == 0) break;
    const char upper = cp1252_upper(c);
    if (upper < 'A' || upper > 'Z') continue;
    --residues;
    if (const int letter = letter_index(upper); letter != 0) ++counts[letter];
  }
  return counts;
}

// This always uses the protein model's terms, whether or not that model ships.
std::optional<double> predicted_pi(const Composition& whole, const Composition& leading) {
  const std::optional<double> pi = exact_phi(protein_terms(whole, leading));
  return pi;
}

}  // namespace solvane
