// The peptide model's fit and cross-validation, the residue count from which the protein side
// takes over, the calibrated intervals, the table of every method on both measured files, and
// the one measurement on their held-out parts that decides what each side gives.
//
//   pi_models PEPTIDES.csv PROTEINS.csv PROTEIN_OUT_OF_FOLD.tsv MODEL_DIR
//       Markdown report on stdout. Reads MODEL_DIR/predicted_pi_model.txt and the protein
//       model's out-of-fold predictions (pi_accuracy's third output); writes
//       MODEL_DIR/peptide_pi_model.txt, peptide_interval.txt, protein_interval.txt,
//       model_boundary.txt and model_choice.txt. Every fit and choice sees the development
//       parts only (folds.h); the held-out parts are read once, by the measurement at the end.
//   pi_models --list DATA.csv MODEL_DIR SHARE
//       per record: row, residues, side used, predicted pI and its interval for SHARE.
//   pi_models --speed DATA.csv MODEL_DIR SHARE
//       median time per record of the prediction, with and without its interval.
//
// Everything printed is the same on every run and machine, as in pi_accuracy.

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "folds.h"
#include "held_out.h"
#include "interval.h"
#include "peptide_model.h"
#include "pi_model.h"
#include "pka_sets.h"

namespace solvane::accuracy {
namespace {

// ---- Records of measured pI

struct Record {
  double measured_pi = 0;
  std::string residues;  // upper-case letters
};

// Splits the line at its first comma. The text before the comma must parse in full as a double, or
// the line yields nothing and is skipped, so a header such as a column title drops out by itself.
// from_chars takes no leading blank or '+', so " 7.1" also fails. A trailing carriage return is
// removed first. Only then do the letters after the comma go through residue_letters.
std::optional<Record> parse_record(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  const auto comma = line.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  Record record;
  const auto [end, error] = std::from_chars(line.data(), line.data() + comma, record.measured_pi);
  // Demands that the number end exactly at the comma, so a field such as "7.1x" is rejected rather
  // than read as 7.1.
  if (error != std::errc() || end != line.data() + comma) return std::nullopt;
  record.residues = residue_letters(line.substr(comma + 1));
  return record;
}

// Binary mode keeps any '\r' for parse_record to strip. Lines that do not parse are dropped
// without notice. An empty result throws, so the averages below, which divide by record counts,
// always have at least one record in the file.
std::vector<Record> load_records(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path);
  std::vector<Record> records;
  std::string line;
  while (std::getline(file, line)) {
    if (auto record = parse_record(line)) records.push_back(std::move(*record));
  }
  if (records.empty()) throw std::runtime_error("no records in " + path);
  return records;
}

// The length used by every boundary test, counting the letters residue_letters kept rather than
// the raw bytes of the line.
int length_of(const Record& record) {
  return static_cast<int>(record.residues.size());
}

// ---- The peptide model's parameters as one vector

// The blocks of parameters, in the order the report adds them.
struct Block {
  // The label printed for this block in the ablation table, which adds the blocks in kBlocks
  // order.
  std::string_view what;
  // Index of the block's first parameter in the flat vector. Each block's first must equal the
  // previous block's first plus its size, and the static_assert below checks only the end of the
  // last block.
  int first;
  int size;
};

// Neighbour shifts are indexed by target (acid or base), by neighbour kind and by distance, hence
// the factor 2.
constexpr int kNeighbourParameters = 2 * kNeighbourKinds * kDistances;
// The order is a contract. fit_peptide_parameters frees blocks as a prefix, so blocks_in_use = 2
// fits the base pKa and the neighbour shifts only. print_ablation adds the blocks in this same
// order, and the index helpers below read the first offsets from here.
constexpr std::array<Block, 5> kBlocks = {{
    {"pKa of the nine groups, refitted", 0, kGroups},
    {"+ charged neighbours (acid, base, His) within 3 residues", 9, kNeighbourParameters},
    {"+ terminal residue's shift of its terminus", 33, 2 * kAminoAcidCount},
    {"+ side chain among the 3 residues at either end", 73, 2 * kSideChains* kEndPositions},
    {"+ 1 / length, per group", 115, kGroups},
}};
// The length of every parameter vector, the number of keys in the model file, and the side of the
// normal-equation matrices.
constexpr int kPeptideParameters = 124;
static_assert(kBlocks.back().first + kBlocks.back().size == kPeptideParameters);

// Indexes into kBlocks, so the enumerators must stay in the same order as the array's entries.
enum BlockIndex : int { BASE_PKA, NEIGHBOURS, TERMINAL_RESIDUES, END_POSITIONS, LENGTH };

// Layout is [target][kind][distance], with acid targets first. For example, a base target, kind 1,
// distance 2 sits at 9 + ((1 · kNeighbourKinds + 1) · kDistances + 2).
int neighbour_parameter(bool target_is_acid, int kind, int distance) {
  return kBlocks[NEIGHBOURS].first +
         ((target_is_acid ? 0 : 1) * kNeighbourKinds + kind) * kDistances + distance;
}
// All N-terminal letters come first, then all C-terminal letters, each block indexed by
// amino_acid_index.
int terminal_residue_parameter(bool n_terminal, int amino_acid) {
  return kBlocks[TERMINAL_RESIDUES].first + (n_terminal ? 0 : kAminoAcidCount) + amino_acid;
}
// The N-end half comes before the C-end half. Within each half, rows are side chains and the
// position from that end varies fastest.
int end_position_parameter(bool from_n_end, int side_chain, int position) {
  return kBlocks[END_POSITIONS].first + (from_n_end ? 0 : kSideChains * kEndPositions) +
         side_chain * kEndPositions + position;
}
// One parameter per group in Group order, the same order as the base pKa block at the front.
int length_parameter(int group) {
  return kBlocks[LENGTH].first + group;
}

using Vector = std::vector<double>;

// Inverse of the index helpers. Each field of PeptideModel is read from the slot that the matching
// helper names. t == 0 must mean an acid target here, exactly as neighbour_parameter's first
// argument does, or shifts would swap between acids and bases.
PeptideModel to_model(const Vector& p) {
  PeptideModel m;
  for (int g = 0; g < kGroups; ++g) {
    m.pka[g] = p[g];
    m.per_inverse_length[g] = p[length_parameter(g)];
  }
  for (int t = 0; t < 2; ++t) {
    for (int k = 0; k < kNeighbourKinds; ++k) {
      for (int d = 0; d < kDistances; ++d)
        m.neighbour[t][k][d] = p[neighbour_parameter(t == 0, k, d)];
    }
  }
  for (int a = 0; a < kAminoAcidCount; ++a) {
    m.n_terminal_residue[a] = p[terminal_residue_parameter(true, a)];
    m.c_terminal_residue[a] = p[terminal_residue_parameter(false, a)];
  }
  for (int s = 0; s < kSideChains; ++s) {
    for (int q = 0; q < kEndPositions; ++q) {
      m.from_n_end[s][q] = p[end_position_parameter(true, s, q)];
      m.from_c_end[s][q] = p[end_position_parameter(false, s, q)];
    }
  }
  return m;
}

// ---- What each site's effective pKa is made of: Σ parameter × value, as effective_pka adds it

struct Feature {
  // Index into the parameter vector. The effective pKa of a site is the sum over its features of
  // p[parameter] · value.
  int parameter;
  double value;
};

// For every other site within kNeighbourReach residues whose group has a neighbour kind, adds an
// indicator feature for that distance. Sites on the same residue count at distance 0. Two
// neighbours of one kind at one distance add two features with the same parameter, so that shift
// counts twice in the sum.
void add_neighbour_features(const std::vector<Site>& sites, std::size_t at,
                            std::vector<Feature>& features) {
  const bool acid = kGroupIsAcid[sites[at].group];
  for (std::size_t k = 0; k < sites.size(); ++k) {
    const int distance = std::abs(sites[k].residue - sites[at].residue);
    const NeighbourKind kind = kNeighbourKindOfGroup[sites[k].group];
    if (k == at || distance > kNeighbourReach || kind == NOT_A_NEIGHBOUR) continue;
    features.push_back({neighbour_parameter(acid, kind, distance), 1});
  }
}

// Each site gets its base pKa with value 1 and a length term. A terminus then gets the shift for
// the letter at its end (none if amino_acid_index rejects the letter) and returns early, with no
// end-position terms. A side chain gets up to two end-position terms: both when the peptide is
// short enough that the residue lies within kEndPositions of each end.
std::vector<Feature> site_features(std::string_view residues, const std::vector<Site>& sites,
                                   std::size_t at) {
  const Site site = sites[at];
  const int length = static_cast<int>(residues.size());
  std::vector<Feature> features = {
      {site.group, 1},
      {length_parameter(site.group), 1.0 / std::max(length, kShortestFittedLength)}};
  add_neighbour_features(sites, at, features);
  if (site.group == NTERM || site.group == CTERM) {
    const bool n_terminal = site.group == NTERM;
    const int aa = amino_acid_index(n_terminal ? residues.front() : residues.back());
    if (aa >= 0) features.push_back({terminal_residue_parameter(n_terminal, aa), 1});
    return features;
  }
  // Only side-chain groups reach this point, because the termini returned above. Their row among
  // the end-position shifts comes from kSideChainIndex.
  const int side_chain = kSideChainIndex[site.group];
  // Distance from the C-terminal residue, which is 0 for the last residue. In a 5-residue peptide,
  // residue 1 is 3 from the end.
  const int from_end = length - 1 - site.residue;
  if (site.residue < kEndPositions) {
    features.push_back({end_position_parameter(true, side_chain, site.residue), 1});
  }
  if (from_end < kEndPositions) {
    features.push_back({end_position_parameter(false, side_chain, from_end), 1});
  }
  return features;
}

// Every peptide's sites and their features, flat.
struct PeptideData {
  std::vector<int> first_site;  // per peptide, and one past the last
  // One entry per site across all peptides, indexed by the global site number s that first_site
  // and first_feature use. The fit needs only each site's acid flag and features, never its
  // residue again.
  std::vector<bool> site_is_acid;
  std::vector<int> first_feature;  // per site, and one past the last
  std::vector<Feature> features;
  Vector measured;
};

// Builds a compressed layout. first_feature starts at 0 and gains an end after every site, so site
// s owns features [first_feature[s], first_feature[s + 1]). first_site gets its closing sentinel
// after the loop. Row i of the fit therefore addresses records[i] through first_site[i] and
// measured[i].
PeptideData peptide_data(const std::vector<Record>& records) {
  PeptideData data;
  data.first_feature.push_back(0);
  for (const auto& record : records) {
    data.first_site.push_back(static_cast<int>(data.site_is_acid.size()));
    const auto sites = peptide_sites(record.residues);
    for (std::size_t k = 0; k < sites.size(); ++k) {
      data.site_is_acid.push_back(kGroupIsAcid[sites[k].group]);
      for (const auto& f : site_features(record.residues, sites, k)) data.features.push_back(f);
      data.first_feature.push_back(static_cast<int>(data.features.size()));
    }
    data.measured.push_back(record.measured_pi);
  }
  data.first_site.push_back(static_cast<int>(data.site_is_acid.size()));
  return data;
}

// ---- Fitting the peptide model

// The sum of squared pI errors plus the ridge, and its Gauss-Newton normal equations.
struct NormalEquations {
  // Sum of squared pI errors over the fitted rows plus kRidge · p² over every shift.
  double objective = 0;
  // Dense kPeptideParameters-square JᵀJ, with J the derivative of each peptide's pI by each
  // parameter and the ridge added on the diagonal. jtr is Jᵀr with r = predicted − measured.
  std::vector<Vector> jtj;
  Vector jtr;
};

// Ridge on every shift (not on the nine pKa): it settles shifts that few peptides carry and
// pulls them toward no shift, for peptides unlike the training ones.
constexpr double kRidge = 1.0;

// The base pKa block occupies indices 0 to kGroups − 1, and these are the only parameters the
// ridge skips.
bool is_base_pka(int parameter) {
  return parameter < kBlocks[BASE_PKA].size;
}

// Keeps a reference to the data and a span of row indices, so both must outlive the object.
// fit_peptide_parameters uses it only inside its own call.
class PeptideFit {
 public:
  PeptideFit(const PeptideData& data, std::span<const int> rows) : data_(data), rows_(rows) {}

  // Returns nothing as soon as any row's charge has no zero between pH 0 and 14, which the
  // Levenberg-Marquardt loop treats as a rejected step. Each row's gradient is sparse, so only the
  // parameters in `touched` are accumulated. The rank-one update costs touched², not
  // kPeptideParameters².
  std::optional<NormalEquations> normal_equations(const Vector& p) const {
    NormalEquations eq{0, std::vector<Vector>(kPeptideParameters, Vector(kPeptideParameters)),
                       Vector(kPeptideParameters)};
    Vector gradient(kPeptideParameters);
    std::vector<int> touched;
    for (int i : rows_) {
      const auto pi = pi_and_gradient(p, i, gradient, touched);
      if (!pi) return std::nullopt;
      const double residual = *pi - data_.measured[i];
      eq.objective += residual * residual;
      for (int a : touched) {
        eq.jtr[a] += gradient[a] * residual;
        for (int b : touched) eq.jtj[a][b] += gradient[a] * gradient[b];
      }
      // Clears only the touched entries, so the gradient is all zero again on entry to the next
      // row. pi_and_gradient relies on this for its first-touch test.
      for (int a : touched) gradient[a] = 0;
    }
    // Adding λp² to the objective while adding λp to Jᵀr and λ to the diagonal matches the
    // convention of the data term. There Σr² pairs with Jᵀr and JᵀJ, so both are the halved
    // gradient and Hessian, and the ridge keeps its intended weight in the step.
    for (int k = 0; k < kPeptideParameters; ++k) {
      if (is_base_pka(k)) continue;
      eq.objective += kRidge * p[k] * p[k];
      eq.jtr[k] += kRidge * p[k];
      eq.jtj[k][k] += kRidge;
    }
    return eq;
  }

 private:
  // The pI of peptide i, its gradient left in `gradient` at the parameters listed in `touched`
  // (d pI / dθ = Σ over sites s(1 - s) dpKa/dθ / Σ s(1 - s)).
  std::optional<double> pi_and_gradient(const Vector& p, int i, Vector& gradient,
                                        std::vector<int>& touched) const {
    // Sums each site's effective pKa from its features, then finds the pI of the peptide's sites
    // with the same bisection the proteins use.
    SiteCharge charge;
    std::vector<double> pkas;
    for (int s = data_.first_site[i]; s < data_.first_site[i + 1]; ++s) {
      double pka = 0;
      for (int f = data_.first_feature[s]; f < data_.first_feature[s + 1]; ++f) {
        pka += p[data_.features[f].parameter] * data_.features[f].value;
      }
      pkas.push_back(pka);
      charge.add(data_.site_is_acid[s], pka);
    }
    const auto pi = charge_root(charge);
    if (!pi) return std::nullopt;
    // Hydrogen-ion activity at the root. Each site's weight h·Ka/(h + Ka)² is s(1 − s) for its
    // charged share s, largest when pH = pKa.
    const double h = ten_to(-*pi);
    double buffer = 0;
    std::vector<double> weights;
    for (std::size_t k = 0; k < pkas.size(); ++k) {
      const double ka = ten_to(-pkas[k]);
      weights.push_back(h * ka / ((h + ka) * (h + ka)));
      buffer += weights.back();
    }
    touched.clear();
    // A weight underflowing to zero for every site leaves the buffer at 0. With `touched` empty,
    // this row adds to the objective but to no gradient.
    if (!(buffer > 0)) return pi;  // every site far from the pI: no parameter moves it
    for (int s = data_.first_site[i]; s < data_.first_site[i + 1]; ++s) {
      // Each site's share of the total buffering. A feature's derivative of the pKa is its value,
      // so the parameter's derivative of the pI adds weight · value.
      const double weight = weights[s - data_.first_site[i]] / buffer;
      for (int f = data_.first_feature[s]; f < data_.first_feature[s + 1]; ++f) {
        const int parameter = data_.features[f].parameter;
        // A zero entry marks a parameter not yet seen for this row. A contribution that is exactly
        // zero can leave it listed twice, which the sort and unique below remove.
        if (gradient[parameter] == 0) touched.push_back(parameter);
        gradient[parameter] += weight * data_.features[f].value;
      }
    }
    std::sort(touched.begin(), touched.end());
    touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
    return pi;
  }

  // Held by reference: the fit copies none of the flat arrays.
  const PeptideData& data_;
  std::span<const int> rows_;
};

// Solves m x = v by Gaussian elimination with partial pivoting.
Vector solve(std::vector<Vector> m, Vector v) {
  // Works on copies of the matrix and vector, since both parameters are taken by value, so the
  // caller's normal equations stay intact for the next damping trial.
  const int n = static_cast<int>(v.size());
  for (int col = 0; col < n; ++col) {
    int pivot = col;
    for (int r = col + 1; r < n; ++r) {
      // Partial pivoting picks the largest magnitude remaining in the column, to limit growth of
      // rounding error.
      if (std::abs(m[r][col]) > std::abs(m[pivot][col])) pivot = r;
    }
    std::swap(m[col], m[pivot]);
    std::swap(v[col], v[pivot]);
    for (int r = col + 1; r < n; ++r) {
      const double factor = m[r][col] / m[col][col];
      // Skipping rows that are already zero in this column saves most of the work. Every fixed
      // parameter's row and column are zero away from the diagonal.
      if (factor == 0) continue;
      for (int c = col; c < n; ++c) m[r][c] -= factor * m[col][c];
      v[r] -= factor * v[col];
    }
  }
  Vector x(n);
  // Back substitution on the upper-triangular system, from the last unknown upward.
  for (int r = n - 1; r >= 0; --r) {
    double sum = v[r];
    for (int c = r + 1; c < n; ++c) sum -= m[r][c] * x[c];
    x[r] = sum / m[r][r];
  }
  return x;
}

// Levenberg-Marquardt from `start`, with the parameters of the blocks not in use held at zero.
// It stops when a step gains less than kTolerance of the objective, when only a step damped
// past kMaxDamping would still gain, or after kMaxSteps.
constexpr int kMaxSteps = 40;
// Relative stopping tolerance. With an objective of 10, an accepted step that gains under 1e-5
// ends the fit.
constexpr double kTolerance = 1e-6;
// Upper limit on the damping. A run that only ever rejects steps, starting from 1e-3, reaches it
// after nine tenfold raises and stops.
constexpr double kMaxDamping = 1e6;
// The damping's least scale: a pKa that no peptide's pI feels (Cys's, far above the range)
// would otherwise take a step of any size.
constexpr double kLeastCurvature = 1e-3;

// The ipc2_peptide set, with no shift.
Vector ipc2_peptide_start() {
  // The nine base pKa come from the published set and every shift starts at zero. A fit with fewer
  // blocks therefore leaves the later blocks exactly zero.
  Vector p(kPeptideParameters, 0.0);
  const PkaSet& start = published_set("ipc2_peptide").pka;
  for (int g = 0; g < kGroups; ++g) p[g] = start[g];
  return p;
}

// blocks_in_use must be between 1 and kBlocks.size(). Only the prefix of parameters up to the end
// of that block moves; the rest keep their values in p. For example, blocks_in_use = 2 frees 9 +
// kNeighbourParameters parameters.
Vector fit_peptide_parameters(const PeptideData& data, std::span<const int> rows, int blocks_in_use,
                              Vector p = ipc2_peptide_start()) {
  const int free_parameters = kBlocks[blocks_in_use - 1].first + kBlocks[blocks_in_use - 1].size;
  const PeptideFit fit(data, rows);
  auto current = fit.normal_equations(p);
  if (!current) throw std::runtime_error("the starting pKa set leaves a peptide without pI");
  double damping = 1e-3;
  // `step` counts accepted steps only. Rejected steps raise the damping tenfold without counting,
  // so the loop ends after kMaxSteps accepted steps or once repeated rejections push the damping
  // to kMaxDamping.
  for (int step = 0; step < kMaxSteps && damping < kMaxDamping;) {
    auto m = current->jtj;
    Vector v = current->jtr;
    for (int k = 0; k < kPeptideParameters; ++k) {
      // Marquardt scaling: the damping is proportional to each parameter's own curvature, floored
      // at kLeastCurvature.
      m[k][k] += damping * std::max(current->jtj[k][k], kLeastCurvature);
      // A fixed parameter's row and column are cleared and its diagonal set to 1 with a zero
      // right-hand side. The solve then returns a zero step for it and leaves the free parameters'
      // system unchanged.
      if (k < free_parameters) continue;
      for (int j = 0; j < kPeptideParameters; ++j) m[k][j] = m[j][k] = 0;
      m[k][k] = 1;
      v[k] = 0;
    }
    const Vector delta = solve(m, v);
    Vector trial = p;
    // Subtracted because jtr holds Jᵀr with r = predicted − measured, so the Gauss-Newton step
    // moves against it.
    for (int k = 0; k < kPeptideParameters; ++k) trial[k] -= delta[k];
    auto next = fit.normal_equations(trial);
    // A step is rejected if it leaves a peptide without a pI, gives a non-finite objective or
    // fails to lower it. On rejection p is kept and only the damping rises.
    if (!next || !std::isfinite(next->objective) || next->objective >= current->objective) {
      damping *= 10;
      continue;
    }
    const double gain = current->objective - next->objective;
    p = trial;
    current = std::move(next);
    // An accepted step brings the damping back down tenfold, moving the next trial toward a pure
    // Gauss-Newton step.
    damping /= 10;
    ++step;
    // Checked after accepting, so the last small gain is still kept in p.
    if (gain < kTolerance * current->objective) break;
  }
  return p;
}

// Indices 0 to count − 1, for fits and calibrations that use every row of a part.
std::vector<int> all_rows(std::size_t count) {
  std::vector<int> rows(count);
  for (std::size_t i = 0; i < count; ++i) rows[i] = static_cast<int>(i);
  return rows;
}

// ---- Predictions and their errors

using Predictions = std::vector<std::optional<Prediction>>;

// One entry per record in record order. An entry is empty where predict_peptide gives no pI.
Predictions peptide_predictions(const PeptideModel& model, const std::vector<Record>& records) {
  Predictions out;
  for (const auto& r : records) out.push_back(predict_peptide(model, r.residues));
  return out;
}

// Same shape as peptide_predictions, but from the protein model, so any record can be predicted by
// either side.
Predictions protein_predictions(const PredictionModel& model, const std::vector<Record>& records) {
  Predictions out;
  for (const auto& r : records) out.push_back(predict_protein(model, r.residues));
  return out;
}

// The exact pI of a published set, which is fitted on nothing, so its predictions count as unseen
// on any part.
Predictions exact_predictions(const PublishedSet& set, const std::vector<Record>& records) {
  Predictions out;
  for (const auto& r : records) out.push_back(predict_exact(set, r.residues));
  return out;
}

// RMSD and share are over records with a pI only; without_pi counts the rest.
struct Errors {
  double rmsd = 0;
  double share_within_half = 0;
  int without_pi = 0;
};

// predicted must be indexed like records. For errors 0.3, −0.6 and one missing pI, this gives RMSD
// √((0.09 + 0.36) / 2) ≈ 0.474, share 0.5 and without_pi 1. If no record has a pI, both stay 0,
// which does not mean a perfect fit.
Errors errors_of(const Predictions& predicted, const std::vector<Record>& records) {
  Errors e;
  double sum_of_squares = 0;
  int with_pi = 0, within_half = 0;
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (!predicted[i]) {
      ++e.without_pi;
      continue;
    }
    const double error = predicted[i]->pi - records[i].measured_pi;
    sum_of_squares += error * error;
    // An error of exactly 0.5 counts as within.
    within_half += std::abs(error) <= 0.5;
    ++with_pi;
  }
  if (with_pi == 0) return e;
  e.rmsd = std::sqrt(sum_of_squares / with_pi);
  e.share_within_half = static_cast<double>(within_half) / with_pi;
  return e;
}

// The out-of-fold predictions of the peptide model with the first `blocks_in_use` blocks. Each
// fold's fit starts where the same fold's fit with one block fewer ended (`fold_fits`, which it
// updates), which saves steps and sees no other rows.
Predictions cross_validate_peptides(const std::vector<Record>& records, const PeptideData& data,
                                    const std::vector<int>& fold, int blocks_in_use,
                                    std::vector<Vector>& fold_fits) {
  // The resize fills fold_fits only on the first call. Later calls keep each fold's previous end
  // point as the start for the next block. Each fold trains on rows_where(fold, f, false) and
  // predicts rows_where(fold, f, true), so a record is predicted only by a fit made without its
  // own fold.
  Predictions out(records.size());
  fold_fits.resize(kFolds, ipc2_peptide_start());
  for (int f = 0; f < kFolds; ++f) {
    const auto training = rows_where(fold, f, false);
    fold_fits[f] = fit_peptide_parameters(data, training, blocks_in_use, fold_fits[f]);
    const PeptideModel model = to_model(fold_fits[f]);
    for (int i : rows_where(fold, f, true)) out[i] = predict_peptide(model, records[i].residues);
  }
  return out;
}

// Reads whitespace-separated fields after one header line: a 1-based row, the measured pI (read
// but unused), the predicted pI and the buffering. Rows not listed stay empty. A repeated row
// overwrites the earlier one, fields past the fourth are ignored, and a malformed line or row out
// of range throws.
Predictions read_out_of_fold(const std::string& path, std::size_t count) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  Predictions out(count);
  std::string line;
  std::getline(in, line);  // header
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::size_t row = 0;
    double measured = 0, pi = 0, buffering = 0;
    if (!(fields >> row >> measured >> pi >> buffering) || row < 1 || row > count) {
      throw std::runtime_error(path + ": bad line: " + line);
    }
    out[row - 1] = Prediction{pi, buffering};
  }
  return out;
}

// ---- Intervals

constexpr std::array<double, 3> kReportedShares = {0.8, 0.9, 0.95};
// The floor of the scale, as a share of the mean absolute error: a steep curve still leaves
// the measurement's own error.
constexpr double kScaleFloorShare = 0.1;

// Least squares of |error| on 1 and 1 / sqrt(buffering) over the rows.
IntervalCalibration fit_scale(const Predictions& predicted, const std::vector<Record>& records,
                              std::span<const int> rows) {
  // Ordinary least squares of |error| on x = 1 / √buffering. Every row used must have a
  // prediction. A flat charge curve has small buffering and large x, so a positive slope widens
  // its interval.
  double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
  for (int i : rows) {
    const double x = 1 / std::sqrt(predicted[i]->buffering);
    const double y = std::abs(records[i].measured_pi - predicted[i]->pi);
    n += 1, sx += x, sy += y, sxx += x * x, sxy += x * y;
  }
  IntervalCalibration c;
  const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
  // The slope is clamped at zero and the intercept refitted for the clamped slope. When the slope
  // is clamped, the constant becomes the mean |error|.
  c.scale_per_inverse_root_buffering = std::max(slope, 0.0);
  c.scale_constant = (sy - c.scale_per_inverse_root_buffering * sx) / n;
  // For example, a mean absolute error of 0.4 pH gives a floor of 0.04 pH.
  c.scale_floor = kScaleFloorShare * sy / n;
  return c;
}

// The ceil((n + 1) P)-th smallest score, infinite when that is past the largest.
double conformal_quantile(const std::vector<double>& sorted_scores, double share) {
  // For 19 scores and P = 0.9, rank ⌈20 · 0.9⌉ = 18 picks the 18th smallest. For 9 scores and P =
  // 0.95, rank ⌈9.5⌉ = 10 exceeds the count, so the quantile is infinite.
  const double n = static_cast<double>(sorted_scores.size());
  // The small offset keeps a product that should be a whole number, but lands just above it in
  // floating point, from rounding up one rank.
  const auto rank = static_cast<std::size_t>(std::ceil((n + 1) * share - 1e-9));
  if (rank > sorted_scores.size()) return std::numeric_limits<double>::infinity();
  // A share so small that the rank is 0 takes the smallest score.
  return sorted_scores[std::max<std::size_t>(rank, 1) - 1];
}

// Scores are each row's |measured − predicted| divided by the scale that interval_scale gives for
// its buffering, sorted so conformal_quantile can index them.
std::vector<double> sorted_scores(const IntervalCalibration& c, const Predictions& predicted,
                                  const std::vector<Record>& records, std::span<const int> rows) {
  std::vector<double> scores;
  for (int i : rows) {
    const double error = std::abs(records[i].measured_pi - predicted[i]->pi);
    scores.push_back(error / interval_scale(c, predicted[i]->buffering));
  }
  std::sort(scores.begin(), scores.end());
  return scores;
}

IntervalCalibration calibrate(const Predictions& predicted, const std::vector<Record>& records,
                              std::span<const int> rows, bool adaptive) {
  IntervalCalibration c = fit_scale(predicted, records, rows);
  // The constant-width case overwrites the fitted scale with the fixed values {1, 0, 0} before
  // scoring. fit_scale has still run, but its result is discarded.
  if (!adaptive) c = {1, 0, 0, {}};
  const auto scores = sorted_scores(c, predicted, records, rows);
  for (int k = 0; k < kCalibratedShares; ++k) {
    // Quantile k is for share (k + 1) · kShareStep, the same shares that write_interval and
    // read_interval key by two decimals.
    c.score_quantile[k] = conformal_quantile(scores, (k + 1) * kShareStep);
  }
  return c;
}

struct Coverage {
  // One entry per share in kReportedShares, first summed over records and then divided into shares
  // and mean widths.
  std::array<double, kReportedShares.size()> covered{};
  std::array<double, kReportedShares.size()> mean_width{};
};

// Nested cross-validation: each fold's intervals calibrated on the other nine folds'
// out-of-fold errors.
Coverage nested_coverage(const Predictions& predicted, const std::vector<Record>& records,
                         const std::vector<int>& fold, bool adaptive) {
  // Every record is dereferenced, so all must have a prediction, and the sums are divided by the
  // full record count. A record is judged only by a calibration made without its own fold's
  // errors.
  Coverage result;
  for (int f = 0; f < kFolds; ++f) {
    const IntervalCalibration c =
        calibrate(predicted, records, rows_where(fold, f, false), adaptive);
    for (int i : rows_where(fold, f, true)) {
      for (std::size_t k = 0; k < kReportedShares.size(); ++k) {
        const auto interval = predicted_interval(c, *predicted[i], kReportedShares[k]);
        // The bool adds as 0 or 1, counting records whose measured pI lies inside the closed
        // interval.
        result.covered[k] +=
            interval->low <= records[i].measured_pi && records[i].measured_pi <= interval->high;
        result.mean_width[k] += interval->high - interval->low;
      }
    }
  }
  for (std::size_t k = 0; k < kReportedShares.size(); ++k) {
    result.covered[k] /= static_cast<double>(records.size());
    result.mean_width[k] /= static_cast<double>(records.size());
  }
  return result;
}

// Coverage of calibrations fixed beforehand, on records they were not made from; `calibration_of`
// gives each record's, by its index.
template <typename CalibrationOf>
Coverage fixed_coverage(const Predictions& predicted, const std::vector<Record>& records,
                        CalibrationOf calibration_of) {
  // Records without a prediction are skipped and the shares are over those with one.
  // calibration_of may pick a different calibration per record, as print_shipped does by length.
  Coverage result;
  int with_pi = 0;
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (!predicted[i]) continue;
    ++with_pi;
    for (std::size_t k = 0; k < kReportedShares.size(); ++k) {
      const auto interval =
          predicted_interval(calibration_of(i), *predicted[i], kReportedShares[k]);
      result.covered[k] +=
          interval->low <= records[i].measured_pi && records[i].measured_pi <= interval->high;
      result.mean_width[k] += interval->high - interval->low;
    }
  }
  for (std::size_t k = 0; k < kReportedShares.size(); ++k) {
    result.covered[k] /= with_pi;
    result.mean_width[k] /= with_pi;
  }
  return result;
}

// The lambda returns a reference to c, which lives for the whole call.
Coverage fixed_coverage(const Predictions& predicted, const std::vector<Record>& records,
                        const IntervalCalibration& c) {
  return fixed_coverage(predicted, records,
                        [&c](std::size_t) -> const IntervalCalibration& { return c; });
}

// ---- The boundary between the models

// Candidate residue counts from which the protein model takes over.
constexpr int kFewestBoundary = 5;
// Together with kFewestBoundary this gives 196 candidate boundaries, each scored by
// boundary_error.
constexpr int kMostBoundary = 200;

struct BoundaryError {
  // The residue count from which the protein side predicts; shorter records take the peptide side.
  int protein_from = 0;
  double peptide_rmsd = 0;  // on the peptide file
  double protein_rmsd = 0;  // on the protein file
  double combined_rmsd = 0;
};

// Dereferences the prediction, so callers must pass one that exists.
double squared_error(const std::optional<Prediction>& p, const Record& r) {
  const double e = p->pi - r.measured_pi;
  return e * e;
}

// Each record predicted by the model its length selects; every prediction is of a record its
// model did not see (out-of-fold on its own file, the whole other file).
BoundaryError boundary_error(int protein_from, const std::vector<Record>& peptides,
                             const Predictions& peptide_on_peptides,
                             const Predictions& protein_on_peptides,
                             const std::vector<Record>& proteins,
                             const Predictions& peptide_on_proteins,
                             const Predictions& protein_on_proteins) {
  // With protein_from = 30, a 29-residue record takes the peptide side and a 30-residue one the
  // protein side. The combined RMSD pools squared errors, so the larger file weighs more. For 100
  // peptides with squared-error sum 16 and 300 proteins with 108, the RMSDs are 0.4 and 0.6, and
  // combined is √(124 / 400) ≈ 0.557.
  double on_peptides = 0, on_proteins = 0;
  for (std::size_t i = 0; i < peptides.size(); ++i) {
    const bool peptide = length_of(peptides[i]) < protein_from;
    on_peptides +=
        squared_error(peptide ? peptide_on_peptides[i] : protein_on_peptides[i], peptides[i]);
  }
  for (std::size_t i = 0; i < proteins.size(); ++i) {
    const bool peptide = length_of(proteins[i]) < protein_from;
    on_proteins +=
        squared_error(peptide ? peptide_on_proteins[i] : protein_on_proteins[i], proteins[i]);
  }
  const double n_peptides = static_cast<double>(peptides.size());
  const double n_proteins = static_cast<double>(proteins.size());
  return {protein_from, std::sqrt(on_peptides / n_peptides), std::sqrt(on_proteins / n_proteins),
          std::sqrt((on_peptides + on_proteins) / (n_peptides + n_proteins))};
}

// ---- Writing numbers and model files

std::string fixed(double value, int decimals) {
  // Prints with a fixed count of decimals. A printed value made only of '-', '0' and '.' loses its
  // sign, so −0.00004 at four decimals prints 0.0000 rather than −0.0000, keeping reports
  // identical across tiny sign changes.
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  const std::string written = text;
  const bool zero = written.find_first_not_of("-0.") == std::string::npos;
  return zero && written[0] == '-' ? written.substr(1) : written;
}

std::string exact(double value) {
  char text[64];
  // to_chars without a format writes the shortest text that reads back to the same double, so the
  // model files round-trip exactly through from_chars in read_values.
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

// A share of 0.9 prints as "90.0 %".
std::string percent(double share) {
  return fixed(100 * share, 1) + " %";
}

// Must follow the Group enum order, since parameter keys, protein-model keys and the end-position
// names are all built by indexing with a group.
constexpr std::array<std::string_view, kGroups> kGroupName = {"cterm", "asp", "glu", "cys", "tyr",
                                                              "nterm", "lys", "arg", "his"};
constexpr std::array<std::string_view, kNeighbourKinds> kNeighbourName = {"acid", "base", "his"};

// Every parameter's key in the model file, in parameter order.
std::vector<std::string> peptide_parameter_keys() {
  std::vector<std::string> keys(kPeptideParameters);
  for (int g = 0; g < kGroups; ++g) {
    keys[g] = "pka_" + std::string(kGroupName[g]);
    keys[length_parameter(g)] = "per_inverse_length_" + std::string(kGroupName[g]);
  }
  for (int t = 0; t < 2; ++t) {
    for (int k = 0; k < kNeighbourKinds; ++k) {
      for (int d = 0; d < kDistances; ++d) {
        keys[neighbour_parameter(t == 0, k, d)] = std::string(t == 0 ? "acid" : "base") +
                                                  "_next_to_" + std::string(kNeighbourName[k]) +
                                                  "_at_" + std::to_string(d);
      }
    }
  }
  for (int a = 0; a < kAminoAcidCount; ++a) {
    keys[terminal_residue_parameter(true, a)] = std::string("nterm_residue_") + kAminoAcids[a];
    keys[terminal_residue_parameter(false, a)] = std::string("cterm_residue_") + kAminoAcids[a];
  }
  for (int g = 0; g < kGroups; ++g) {
    const int s = kSideChainIndex[g];
    if (s < 0) continue;
    for (int q = 0; q < kEndPositions; ++q) {
      keys[end_position_parameter(true, s, q)] =
          std::string(kGroupName[g]) + "_at_n_end_" + std::to_string(q);
      keys[end_position_parameter(false, s, q)] =
          std::string(kGroupName[g]) + "_at_c_end_" + std::to_string(q);
    }
  }
  return keys;
}

std::ofstream open_for_writing(const std::string& path) {
  // Binary mode writes "\n" unchanged on every platform, keeping the files byte-identical across
  // machines.
  std::ofstream out(path, std::ios::binary);
  if (!out) throw std::runtime_error("cannot write " + path);
  return out;
}

// `count` is the number of peptides fitted on, printed in the header. Each parameter goes on a
// line of key and exact value. read_peptide_model looks values up by key, so the line order does
// not matter to it.
void write_peptide_model(const Vector& p, std::size_t count, const std::string& path) {
  auto out = open_for_writing(path);
  out << "# Predicted measured pI of a peptide, fitted on " << count
      << " peptides with a measured pI (IPC 2.0 training set).\n"
         "# The pI where the Henderson-Hasselbalch net charge of the N terminus, the C terminus\n"
         "# and the side chains of D E C Y (acids) and K R H (bases) is zero, each group with\n"
         "# its own pKa: pka_GROUP, plus GROUP-KIND_next_to_NEIGHBOUR_at_DISTANCE for each\n"
         "# charged neighbour (acid: C terminus, D, E; base: N terminus, K, R; his: H) that many\n"
         "# residues away (0: the same residue), plus nterm_residue_X / cterm_residue_X for the\n"
         "# letter X at that end, plus SIDECHAIN_at_n_end_Q / _at_c_end_Q for a side chain Q\n"
         "# residues from that end, plus per_inverse_length_GROUP / max(length, 5).\n";
  const auto keys = peptide_parameter_keys();
  for (int k = 0; k < kPeptideParameters; ++k) out << keys[k] << " " << exact(p[k]) << "\n";
}

PeptideModel read_peptide_model(const std::string& path);

// `what` names what the side gives and the errors it was calibrated on, in comment lines.
void write_interval(const IntervalCalibration& c, const std::string& what,
                    const std::string& path) {
  // `what` is written as given, so it must already be complete comment lines ending in a newline,
  // as interval_comment's are. The quantile keys carry two decimals, so share 0.9 becomes
  // "quantile_0.90", and read_interval rebuilds them with the same fixed call.
  auto out = open_for_writing(path);
  out << what
      << "# scale s = max(scale_constant + scale_per_inverse_root_buffering / sqrt(b),\n"
         "# scale_floor), b = -dq/dpH of the charge at the predicted pI (charges per pH unit);\n"
         "# quantile_P = the ceil((n + 1) P)-th smallest |measured - predicted| / s;\n"
         "# the interval for share P is predicted -/+ quantile_P s, within pH 0 to 14.\n"
         "# Between the tabled shares the quantile is linear in P, below 0.01 linear from 0 at\n"
         "# P = 0; above 0.99 no interval is calibrated.\n"
      << "scale_constant " << exact(c.scale_constant) << "\n"
      << "scale_per_inverse_root_buffering " << exact(c.scale_per_inverse_root_buffering) << "\n"
      << "scale_floor " << exact(c.scale_floor) << "\n";
  for (int k = 0; k < kCalibratedShares; ++k) {
    out << "quantile_" << fixed((k + 1) * kShareStep, 2) << " " << exact(c.score_quantile[k])
        << "\n";
  }
}

// The single key that read_models takes as the boundary, with the rule stated in comment lines
// above it.
void write_boundary(int protein_from, const std::string& path) {
  auto out = open_for_writing(path);
  out << "# Records of fewer residues than protein_from_residues take the peptide side, the\n"
         "# others the protein side; chosen by the least combined squared error of both sides'\n"
         "# predictions of records they did not see, on the development parts of both\n"
         "# measured files (the held-out parts took no part in it).\n"
      << "protein_from_residues " << protein_from << "\n";
}

// Each side's flag is written as 1 or 0. read_models treats any nonzero value as true.
void write_choice(bool peptide_model_ships, bool protein_model_ships, const std::string& path) {
  auto out = open_for_writing(path);
  out << "# What each side of the boundary gives, decided once on the held-out records by the\n"
         "# rule fixed before any fit: 1, the side's fitted model, which beat its reference set\n"
         "# there by more than the 95 % interval of a paired bootstrap of the RMSD difference;\n"
         "# 0, the exact pI of that set (peptides: "
      << kPeptideReferenceSet << "; proteins: " << kProteinReferenceSet
      << "),\n"
         "# one free N and C terminus and the side chains of D E C Y K R H.\n"
      << "peptide_model_ships " << (peptide_model_ships ? 1 : 0) << "\n"
      << "protein_model_ships " << (protein_model_ships ? 1 : 0) << "\n";
}

// Skips blank lines, '#' lines and lines with fewer than two fields. The value must parse in full,
// so "1.5x" throws. Fields after the value are ignored and a repeated key keeps its last value.
// from_chars reads "inf", the text to_chars writes for an infinite quantile.
std::map<std::string, double> read_values(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::map<std::string, double> values;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string key, value;
    if (line.empty() || line[0] == '#' || !(fields >> key >> value)) continue;
    double number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (error != std::errc() || end != value.data() + value.size()) {
      throw std::runtime_error(path + ": not a number: " + line);
    }
    values[key] = number;
  }
  return values;
}

// A missing key throws with the file and key named, so a model file written by a different layout
// fails loudly rather than reading zeros.
double value_of(const std::map<std::string, double>& values, const std::string& key,
                const std::string& path) {
  const auto it = values.find(key);
  if (it == values.end()) throw std::runtime_error(path + ": no " + key);
  return it->second;
}

// Every one of the kPeptideParameters keys must be present; extra keys in the file are ignored.
PeptideModel read_peptide_model(const std::string& path) {
  const auto values = read_values(path);
  const auto keys = peptide_parameter_keys();
  Vector p(kPeptideParameters);
  for (int k = 0; k < kPeptideParameters; ++k) p[k] = value_of(values, keys[k], path);
  return to_model(p);
}

// leading_residues is stored as a double and truncated by the cast, so 12.7 would read as 12.
PredictionModel read_protein_model(const std::string& path) {
  const auto values = read_values(path);
  PredictionModel model;
  // These keys come from the protein model file, not from anything this program writes.
  model.leading_residues = static_cast<int>(value_of(values, "leading_residues", path));
  model.leading_weight = value_of(values, "leading_weight", path);
  for (int g = 0; g < kGroups; ++g) {
    model.pka[g] = value_of(values, "pka_" + std::string(kGroupName[g]), path);
  }
  return model;
}

IntervalCalibration read_interval(const std::string& path) {
  const auto values = read_values(path);
  IntervalCalibration c;
  c.scale_constant = value_of(values, "scale_constant", path);
  c.scale_per_inverse_root_buffering = value_of(values, "scale_per_inverse_root_buffering", path);
  c.scale_floor = value_of(values, "scale_floor", path);
  for (int k = 0; k < kCalibratedShares; ++k) {
    c.score_quantile[k] = value_of(values, "quantile_" + fixed((k + 1) * kShareStep, 2), path);
  }
  return c;
}

// Reads the four files the report writes plus the protein model, so --list and --speed need a
// prior report run into the same directory.
PredictedPiModels read_models(const std::string& dir) {
  PredictedPiModels models;
  models.peptide = read_peptide_model(dir + "/peptide_pi_model.txt");
  models.protein = read_protein_model(dir + "/predicted_pi_model.txt");
  models.peptide_interval = read_interval(dir + "/peptide_interval.txt");
  models.protein_interval = read_interval(dir + "/protein_interval.txt");
  const std::string choice = dir + "/model_choice.txt";
  const auto shipped = read_values(choice);
  models.peptide_model_ships = value_of(shipped, "peptide_model_ships", choice) != 0;
  models.protein_model_ships = value_of(shipped, "protein_model_ships", choice) != 0;
  const std::string boundary = dir + "/model_boundary.txt";
  models.protein_from_residues =
      static_cast<int>(value_of(read_values(boundary), "protein_from_residues", boundary));
  return models;
}

// ---- The report

void print_ablation(const std::vector<Record>& peptides, const PeptideData& data,
                    const std::vector<int>& fold, Predictions& full_model) {
  // Runs cross-validation once per block count, reusing fold_fits so each count starts from the
  // previous count's per-fold fits. The gain column is this RMSD minus the previous one, so a
  // negative gain is an improvement. full_model receives the out-of-fold predictions of the model
  // with every block.
  std::printf(
      "## Peptide model: what each part gains (10-fold cross-validation, seed 1, development "
      "part, %zu peptides)\n\n"
      "| parts of the effective pKa | parameters | CV RMSD | gain | within 0.5 pH |\n"
      "|---|---:|---:|---:|---:|\n",
      peptides.size());
  double previous = 0;
  int parameters = 0;
  std::vector<Vector> fold_fits;
  for (int b = 1; b <= static_cast<int>(kBlocks.size()); ++b) {
    const Predictions oof = cross_validate_peptides(peptides, data, fold, b, fold_fits);
    const Errors e = errors_of(oof, peptides);
    parameters += kBlocks[b - 1].size;
    std::printf("| %s | %d | %s | %s | %s |\n", std::string(kBlocks[b - 1].what).c_str(),
                parameters, fixed(e.rmsd, 4).c_str(),
                b == 1 ? "" : fixed(e.rmsd - previous, 4).c_str(),
                percent(e.share_within_half).c_str());
    previous = e.rmsd;
    // Only the last pass, with every block in use, gives the peptide model's out-of-fold
    // predictions used downstream.
    if (b == static_cast<int>(kBlocks.size())) full_model = oof;
  }
  std::printf("\n");
}

// ---- The split, and what each side of the boundary may give

template <typename T>
std::vector<T> picked(const std::vector<T>& all, const std::vector<int>& rows) {
  // Copies the entries at the given indices, in the given order, so picked(in_file,
  // development_rows) lines up with the development records.
  std::vector<T> out;
  out.reserve(rows.size());
  for (int row : rows) out.push_back(all[row]);
  return out;
}

// A measured file's two parts, by the rule of folds.h.
struct SplitFile {
  std::vector<int> development_rows;  // rows of the file, from 0
  std::vector<Record> development;
  std::vector<Record> held_out;
};

// split_rows with false gives the development rows and with true the held-out rows; the lambda
// hands it each record's letters.
SplitFile split_file(const std::vector<Record>& records) {
  const auto letters = [](const Record& r) { return std::string_view(r.residues); };
  SplitFile split;
  split.development_rows = split_rows(records, false, letters);
  split.development = picked(records, split.development_rows);
  split.held_out = picked(records, split_rows(records, true, letters));
  return split;
}

enum Side : int { PEPTIDE_SIDE, PROTEIN_SIDE };
// The enumerators double as indices into Candidates, Boundaries and Calibrations.
enum Choice : int { MODEL, REFERENCE_SET };
constexpr std::array<std::string_view, 2> kSideName = {"peptide", "protein"};
constexpr std::array<std::string_view, 2> kReferenceSet = {kPeptideReferenceSet,
                                                           kProteinReferenceSet};

// One candidate of one side, the side's model or its reference set, with its predictions of
// records it did not see on both files: on the development part of a model's own file
// out-of-fold, elsewhere from the fit on that whole part.
struct Candidate {
  std::string name;
  Predictions on_peptides;
  Predictions on_proteins;
  // The candidate's predictions on one file's records, indexed like that part's records.
  const Predictions& on(Side file) const {
    return file == PEPTIDE_SIDE ? on_peptides : on_proteins;
  }
};
using Candidates = std::array<std::array<Candidate, 2>, 2>;  // [side][choice]

// Both files' parts, and the models fitted on the development parts.
struct Fitted {
  SplitFile peptides;
  SplitFile proteins;
  PeptideModel peptide_model;
  PredictionModel protein_model;
  const std::vector<Record>& development(Side file) const {
    return file == PEPTIDE_SIDE ? peptides.development : proteins.development;
  }
  const std::vector<Record>& held_out(Side file) const {
    return file == PEPTIDE_SIDE ? peptides.held_out : proteins.held_out;
  }
};

// Predictions on both parts from one published set, named by the set itself.
Candidate reference_candidate(Side side, const std::vector<Record>& peptides,
                              const std::vector<Record>& proteins) {
  const PublishedSet& set = published_set(kReferenceSet[side]);
  return {std::string(set.name), exact_predictions(set, peptides),
          exact_predictions(set, proteins)};
}

// Each model's predictions on its own development file are out-of-fold. The peptide model fitted
// on the whole development peptides predicts the proteins, and the model read from the protein
// model file predicts the peptides.
Candidates development_candidates(const Fitted& f, const Predictions& peptide_oof,
                                  const Predictions& protein_oof) {
  const auto& peptides = f.peptides.development;
  const auto& proteins = f.proteins.development;
  Candidates c;
  c[PEPTIDE_SIDE][MODEL] = {"peptide model", peptide_oof,
                            peptide_predictions(f.peptide_model, proteins)};
  c[PROTEIN_SIDE][MODEL] = {"protein model", protein_predictions(f.protein_model, peptides),
                            protein_oof};
  for (Side side : {PEPTIDE_SIDE, PROTEIN_SIDE}) {
    c[side][REFERENCE_SET] = reference_candidate(side, peptides, proteins);
  }
  return c;
}

// The same models as on the development parts, now applied to the held-out records of both files.
Candidates held_out_candidates(const Fitted& f) {
  const auto& peptides = f.peptides.held_out;
  const auto& proteins = f.proteins.held_out;
  Candidates c;
  c[PEPTIDE_SIDE][MODEL] = {"peptide model", peptide_predictions(f.peptide_model, peptides),
                            peptide_predictions(f.peptide_model, proteins)};
  c[PROTEIN_SIDE][MODEL] = {"protein model", protein_predictions(f.protein_model, peptides),
                            protein_predictions(f.protein_model, proteins)};
  for (Side side : {PEPTIDE_SIDE, PROTEIN_SIDE}) {
    c[side][REFERENCE_SET] = reference_candidate(side, peptides, proteins);
  }
  return c;
}

// ---- Choices on the development parts

std::vector<BoundaryError> boundary_candidates(const Fitted& f, const Candidate& peptide_side,
                                               const Candidate& protein_side) {
  std::vector<BoundaryError> out;
  // Every residue count from kFewestBoundary to kMostBoundary inclusive, in increasing order.
  for (int b = kFewestBoundary; b <= kMostBoundary; ++b) {
    out.push_back(boundary_error(b, f.peptides.development, peptide_side.on_peptides,
                                 protein_side.on_peptides, f.proteins.development,
                                 peptide_side.on_proteins, protein_side.on_proteins));
  }
  return out;
}

// The least combined error; the first such count on a tie.
BoundaryError best_boundary(const std::vector<BoundaryError>& candidates) {
  // min_element with a strict < keeps the first minimum, so on a tie the smallest count wins. The
  // list must not be empty.
  return *std::min_element(candidates.begin(), candidates.end(),
                           [](const BoundaryError& a, const BoundaryError& b) {
                             return a.combined_rmsd < b.combined_rmsd;
                           });
}

// The boundary of every pair of candidates, chosen before anything is held-out is measured.
using Boundaries = std::array<std::array<BoundaryError, 2>, 2>;  // [peptide choice][protein]

// Four boundaries, one per pairing of model or reference set on each side, all fixed before any
// held-out record is read.
Boundaries choose_boundaries(const Fitted& f, const Candidates& c) {
  Boundaries b;
  for (Choice p : {MODEL, REFERENCE_SET}) {
    for (Choice q : {MODEL, REFERENCE_SET}) {
      b[p][q] = best_boundary(boundary_candidates(f, c[PEPTIDE_SIDE][p], c[PROTEIN_SIDE][q]));
    }
  }
  return b;
}

using Calibrations = std::array<std::array<IntervalCalibration, 2>, 2>;  // [side][choice]

// Each candidate's interval, calibrated on its errors on the development part of its own file.
Calibrations calibrate_candidates(const Fitted& f, const Candidates& c) {
  Calibrations out;
  for (Side side : {PEPTIDE_SIDE, PROTEIN_SIDE}) {
    const auto& records = f.development(side);
    for (Choice k : {MODEL, REFERENCE_SET}) {
      // Uses every development row of the candidate's own file. Every such row must have a
      // prediction, since fit_scale dereferences each one.
      out[side][k] = calibrate(c[side][k].on(side), records, all_rows(records.size()), true);
    }
  }
  return out;
}

// ---- The report

void print_boundaries(const Candidates& c, const Boundaries& b) {
  std::printf(
      "## Model boundary, for every pair of candidates (development parts)\n\n"
      "A record of fewer residues than the boundary takes the peptide side, the others the "
      "protein side. Every prediction is of a record its model did not see: out-of-fold on the "
      "development part of the model's own file, fitted on that whole part for the other file "
      "(a published set sees nothing). Candidates: %d to %d residues; the least combined error "
      "(first such count) wins. Each pair's boundary is chosen here, before the held-out "
      "measurement decides which pair ships.\n\n"
      "| peptide side | protein side | boundary | RMSD on peptides | RMSD on proteins | "
      "combined RMSD |\n|---|---|---:|---:|---:|---:|\n",
      kFewestBoundary, kMostBoundary);
  for (Choice p : {MODEL, REFERENCE_SET}) {
    for (Choice q : {MODEL, REFERENCE_SET}) {
      const BoundaryError& e = b[p][q];
      std::printf("| %s | %s | %d | %s | %s | %s |\n", c[PEPTIDE_SIDE][p].name.c_str(),
                  c[PROTEIN_SIDE][q].name.c_str(), e.protein_from, fixed(e.peptide_rmsd, 4).c_str(),
                  fixed(e.protein_rmsd, 4).c_str(), fixed(e.combined_rmsd, 4).c_str());
    }
  }
  std::printf("\n");
}

void print_boundary_detail(const std::vector<BoundaryError>& candidates, int chosen) {
  std::printf(
      "| protein side from | RMSD on peptides | RMSD on proteins | combined RMSD |\n"
      "|---:|---:|---:|---:|\n");
  for (const auto& c : candidates) {
    // Only multiples of 10, the first candidate and the chosen count are printed, to keep the
    // table short.
    const bool shown =
        c.protein_from % 10 == 0 || c.protein_from == kFewestBoundary || c.protein_from == chosen;
    if (!shown) continue;
    std::printf("| %d%s | %s | %s | %s |\n", c.protein_from,
                c.protein_from == chosen ? " (chosen)" : "", fixed(c.peptide_rmsd, 4).c_str(),
                fixed(c.protein_rmsd, 4).c_str(), fixed(c.combined_rmsd, 4).c_str());
  }
  std::printf("\n");
}

void print_interval_comparison(std::string_view file, std::string_view what,
                               const Predictions& predicted, const std::vector<Record>& records,
                               const std::vector<int>& fold) {
  // Prints two rows per candidate, constant width first, each with coverage and width at every
  // reported share.
  for (bool adaptive : {false, true}) {
    const Coverage c = nested_coverage(predicted, records, fold, adaptive);
    std::printf("| %s | %s | %s |", std::string(file).c_str(), std::string(what).c_str(),
                adaptive ? "adaptive: s from the curve's slope" : "constant width");
    for (std::size_t k = 0; k < kReportedShares.size(); ++k) {
      std::printf(" %s | %s |", percent(c.covered[k]).c_str(), fixed(c.mean_width[k], 3).c_str());
    }
    std::printf("\n");
  }
}

void print_interval_comparisons(const Fitted& f, const Candidates& c,
                                const std::array<std::vector<int>, 2>& fold) {
  std::printf(
      "## Intervals: nested cross-validation (development parts)\n\nEach fold's intervals "
      "calibrated on the other nine folds' errors (scale and quantiles), then judged on that "
      "fold: share of measured pI inside, and mean width in pH. A model's errors are its "
      "out-of-fold ones.\n\n"
      "| file | of | interval | 80 %%: covered | width | 90 %%: covered | width | 95 %%: covered | "
      "width |\n|---|---|---|---:|---:|---:|---:|---:|---:|\n");
  for (Side side : {PEPTIDE_SIDE, PROTEIN_SIDE}) {
    for (Choice k : {MODEL, REFERENCE_SET}) {
      // Every candidate is judged on its own file, with that file's fold assignment.
      print_interval_comparison(side == PEPTIDE_SIDE ? "peptides" : "proteins", c[side][k].name,
                                c[side][k].on(side), f.development(side), fold[side]);
    }
  }
  std::printf("\n");
}

struct TableRow {
  std::string name;
  Errors errors;
  std::optional<Coverage> coverage;
};

void print_table(std::string_view title, const std::vector<TableRow>& rows) {
  // "%%" prints a literal percent sign in the header.
  std::printf(
      "%s\n\n| method | RMSD | within 0.5 pH | 80 %%: covered | width | 90 %%: covered | width "
      "| 95 %%: covered | width |\n|---|---:|---:|---:|---:|---:|---:|---:|---:|\n",
      std::string(title).c_str());
  for (const auto& row : rows) {
    std::printf("| %s | %s | %s |", row.name.c_str(), fixed(row.errors.rmsd, 4).c_str(),
                percent(row.errors.share_within_half).c_str());
    for (std::size_t k = 0; k < kReportedShares.size(); ++k) {
      if (row.coverage) {
        std::printf(" %s | %s |", percent(row.coverage->covered[k]).c_str(),
                    fixed(row.coverage->mean_width[k], 3).c_str());
      } else {
        std::printf(" - | - |");
      }
    }
    std::printf("\n");
  }
  std::printf("\n");
}

// Every published set, then the two models, on one part of one file. `coverage_of` gives a
// candidate's coverage there, or nothing: the reference sets' rows carry their interval's.
template <typename CoverageOf>
std::vector<TableRow> method_rows(const std::vector<Record>& records, const Candidates& c,
                                  Side file, CoverageOf coverage_of) {
  std::vector<TableRow> rows;
  // A published set that is a side's reference set gets that candidate's coverage; other sets
  // print dashes. A set named for both sides would take the protein side's.
  for (const auto& set : kPublishedSets) {
    std::optional<Coverage> coverage;
    for (Side side : {PEPTIDE_SIDE, PROTEIN_SIDE}) {
      if (set.name == kReferenceSet[side]) coverage = coverage_of(side, REFERENCE_SET);
    }
    rows.push_back(
        {std::string(set.name), errors_of(exact_predictions(set, records), records), coverage});
  }
  for (Side side : {PEPTIDE_SIDE, PROTEIN_SIDE}) {
    const bool own = side == file;
    // The model on its own file is bolded and marked cross-validated; on the other file it is
    // marked as fitted there.
    rows.push_back({(own ? "**" + c[side][MODEL].name + "**" : c[side][MODEL].name) +
                        (own ? " (cross-validated)" : " (fitted on the other file)"),
                    errors_of(c[side][MODEL].on(file), records), coverage_of(side, MODEL)});
  }
  return rows;
}

void print_development_tables(const Fitted& f, const Candidates& c, const Calibrations& cal,
                              const std::array<std::vector<int>, 2>& fold) {
  for (Side file : {PEPTIDE_SIDE, PROTEIN_SIDE}) {
    const auto& records = f.development(file);
    const auto coverage_of = [&](Side side, Choice k) {
      // On the candidate's own file, coverage is nested so that no calibration scores rows it was
      // made from. On the other file, the calibration from the own file's development part is
      // applied as fixed.
      return side == file ? nested_coverage(c[side][k].on(file), records, fold[file], true)
                          : fixed_coverage(c[side][k].on(file), records, cal[side][k]);
    };
    print_table("## Every method on the development part of the " + std::string(kSideName[file]) +
                    " file (" + std::to_string(records.size()) + " records)",
                method_rows(records, c, file, coverage_of));
  }
}

// Drops any record where either side lacks a pI, keeping the two squared-error lists aligned
// record by record.
PairedSquares paired_squares(const Predictions& model, const Predictions& reference,
                             const std::vector<Record>& records) {
  PairedSquares squares;
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (!model[i] || !reference[i]) continue;
    squares.model.push_back(squared_error(model[i], records[i]));
    squares.reference.push_back(squared_error(reference[i], records[i]));
  }
  return squares;
}

// The one measurement on the held-out parts, and what it decides: [side] true where the
// side's model ships.
std::array<bool, 2> measure_held_out(const Fitted& f, const Candidates& development,
                                     const Candidates& held, const Calibrations& cal) {
  std::printf(
      "## Held-out measurement\n\nMeasured once, after every choice above was made: the models "
      "fitted on the development parts, every boundary and every interval calibrated there, "
      "judged on the held-out records (%zu peptides, %zu proteins) that nothing above has read. "
      "The intervals are those calibrated on the development parts.\n\n",
      f.peptides.held_out.size(), f.proteins.held_out.size());
  for (Side file : {PEPTIDE_SIDE, PROTEIN_SIDE}) {
    const auto& records = f.held_out(file);
    const auto coverage_of = [&](Side side, Choice k) {
      // Held-out coverage always uses the calibrations made on the development parts.
      return std::optional(fixed_coverage(held[side][k].on(file), records, cal[side][k]));
    };
    auto rows = method_rows(records, held, file, coverage_of);
    for (auto& row : rows) {
      // The held-out rows come from fits on the whole development part, so the cross-validated
      // label built by method_rows is replaced.
      if (const auto at = row.name.find(" (cross-validated)"); at != std::string::npos) {
        row.name.replace(at, std::string::npos, " (fitted on the development part)");
      }
    }
    print_table("### Every method on the held-out part of the " + std::string(kSideName[file]) +
                    " file (" + std::to_string(records.size()) + " records)",
                rows);
  }
  std::printf(
      "### Does each model beat its reference set?\n\nPaired bootstrap of the held-out records "
      "(%d resamples, SplitMix64 seeded with %llu): the model ships where the whole 95 %% "
      "interval of the RMSD difference lies below zero, a rule fixed before any fit. Beside it, "
      "the same comparison on the development part, where the model's predictions are "
      "out-of-fold (10-fold cross-validation, seed 1).\n\n"
      "| side | development part: model | reference set | held-out: model | reference set | "
      "model minus set | 95 %% interval | ships |\n|---|---:|---:|---:|---:|---:|---|---|\n",
      kResamples, static_cast<unsigned long long>(kBootstrapSeed));
  std::array<bool, 2> ships{};
  for (Side side : {PEPTIDE_SIDE, PROTEIN_SIDE}) {
    const auto& dev = f.development(side);
    // The development comparison is printed beside the held-out one, but only d decides shipping.
    const PairedDifference cv = paired_bootstrap(paired_squares(
        development[side][MODEL].on(side), development[side][REFERENCE_SET].on(side), dev));
    const PairedDifference d = paired_bootstrap(paired_squares(
        held[side][MODEL].on(side), held[side][REFERENCE_SET].on(side), f.held_out(side)));
    // model_ships applies the decision rule to the held-out bootstrap result alone.
    ships[side] = model_ships(d);
    std::printf(
        "| %s: %s against %s | %s | %s | %s | %s | %s | %s to %s | %s |\n",
        std::string(kSideName[side]).c_str(), held[side][MODEL].name.c_str(),
        held[side][REFERENCE_SET].name.c_str(), fixed(cv.model_rmsd, 4).c_str(),
        fixed(cv.reference_rmsd, 4).c_str(), fixed(d.model_rmsd, 4).c_str(),
        fixed(d.reference_rmsd, 4).c_str(), fixed(d.difference, 4).c_str(), fixed(d.low, 4).c_str(),
        fixed(d.high, 4).c_str(),
        (ships[side] ? "**the model**" : "**" + held[side][REFERENCE_SET].name + "**").c_str());
  }
  std::printf("\n");
  return ships;
}

// Picks each record's prediction by its length, with the same strict < as boundary_error and the
// written boundary file.
Predictions combined(int protein_from, const std::vector<Record>& records,
                     const Predictions& as_peptides, const Predictions& as_proteins) {
  Predictions out;
  for (std::size_t i = 0; i < records.size(); ++i) {
    out.push_back(length_of(records[i]) < protein_from ? as_peptides[i] : as_proteins[i]);
  }
  return out;
}

// What the programs give, on both parts of both files.
void print_shipped(const Fitted& f, const Candidates& development, const Candidates& held,
                   const Calibrations& cal, const std::array<Choice, 2>& shipped, int boundary) {
  // Rows from the development candidates reuse each side's out-of-fold or unseen predictions; the
  // held-out rows below come from held.
  const Candidate& peptide_side = development[PEPTIDE_SIDE][shipped[PEPTIDE_SIDE]];
  const Candidate& protein_side = development[PROTEIN_SIDE][shipped[PROTEIN_SIDE]];
  std::printf(
      "## What ships\n\nThe predicted pI of a record of fewer than %d residues is the %s's, of "
      "the others the %s's; each side's interval is calibrated on the errors of what it gives on "
      "the development part of its own file. The boundary of this pair, on the development "
      "parts:\n\n",
      boundary, peptide_side.name.c_str(), protein_side.name.c_str());
  print_boundary_detail(boundary_candidates(f, peptide_side, protein_side), boundary);
  std::vector<TableRow> rows;
  for (Side file : {PEPTIDE_SIDE, PROTEIN_SIDE}) {
    const std::string name = std::string(kSideName[file]) + " file";
    rows.push_back({name + ", development part (models out-of-fold)",
                    errors_of(combined(boundary, f.development(file), peptide_side.on(file),
                                       protein_side.on(file)),
                              f.development(file)),
                    std::nullopt});
    const auto& records = f.held_out(file);
    const Predictions given = combined(boundary, records, held[PEPTIDE_SIDE][shipped[0]].on(file),
                                       held[PROTEIN_SIDE][shipped[1]].on(file));
    // Each held-out record takes the interval of the side its length selects, calibrated on that
    // side's development file.
    const auto calibration_of = [&](std::size_t i) -> const IntervalCalibration& {
      const Side side = length_of(records[i]) < boundary ? PEPTIDE_SIDE : PROTEIN_SIDE;
      return cal[side][shipped[side]];
    };
    rows.push_back({"**" + name + ", held-out part**", errors_of(given, records),
                    fixed_coverage(given, records, calibration_of)});
  }
  print_table("The predicted pI as the programs give it:", rows);
}

// The comment block heading a side's interval file, stating whose errors it was calibrated on and
// how many.
std::string interval_comment(const Fitted& f, const Candidate& c, Side side, Choice choice) {
  const std::string count = std::to_string(f.development(side).size());
  const std::string file = "the development part of the " + std::string(kSideName[side]) + " file";
  if (choice == MODEL) {
    return "# Interval of the " + std::string(kSideName[side]) + " side's predicted pI, the " +
           c.name + "'s,\n# calibrated by split-conformal prediction on its " + count +
           " out-of-fold errors of 10-fold\n# cross-validation (seed 1) on " + file + ".\n";
  }
  return "# Interval of the " + std::string(kSideName[side]) + " side's predicted pI, " + c.name +
         "'s exact pI,\n# calibrated by split-conformal prediction on its " + count +
         " errors on\n# " + file + ".\n";
}

int report(const std::string& peptide_path, const std::string& protein_path,
           const std::string& protein_out_of_fold_path, const std::string& dir) {
  const auto peptides_in_file = load_records(peptide_path);
  const auto proteins_in_file = load_records(protein_path);
  Fitted f{split_file(peptides_in_file), split_file(proteins_in_file), {}, {}};
  const std::array<std::vector<int>, 2> fold = {
      assign_folds(static_cast<int>(f.peptides.development.size()), 1),
      assign_folds(static_cast<int>(f.proteins.development.size()), 1)};
  const PeptideData data = peptide_data(f.peptides.development);

  Predictions peptide_oof;
  print_ablation(f.peptides.development, data, fold[PEPTIDE_SIDE], peptide_oof);
  const Vector fitted = fit_peptide_parameters(data, all_rows(f.peptides.development.size()),
                                               static_cast<int>(kBlocks.size()));
  write_peptide_model(fitted, f.peptides.development.size(), dir + "/peptide_pi_model.txt");
  f.peptide_model = to_model(fitted);
  f.protein_model = read_protein_model(dir + "/predicted_pi_model.txt");
  const Predictions in_file = read_out_of_fold(protein_out_of_fold_path, proteins_in_file.size());
  const Predictions protein_oof = picked(in_file, f.proteins.development_rows);
  // Counts rows that the out-of-fold file listed.
  const auto listed =
      std::count_if(in_file.begin(), in_file.end(), [](const auto& p) { return p; });
  // The listed rows must be exactly the development rows. Together with the check that every
  // development row has a prediction, this rejects a file that also covers held-out rows or misses
  // one.
  const bool development_only = static_cast<std::size_t>(listed) == protein_oof.size();
  if (!development_only || !std::all_of(protein_oof.begin(), protein_oof.end(),
                                        [](const auto& p) { return p.has_value(); })) {
    throw std::runtime_error("the out-of-fold proteins are not the development part");
  }

  const Candidates development = development_candidates(f, peptide_oof, protein_oof);
  const Boundaries boundaries = choose_boundaries(f, development);
  const Calibrations calibrations = calibrate_candidates(f, development);
  print_boundaries(development, boundaries);
  print_interval_comparisons(f, development, fold);
  print_development_tables(f, development, calibrations, fold);

  const Candidates held = held_out_candidates(f);
  const std::array<bool, 2> ships = measure_held_out(f, development, held, calibrations);
  const std::array<Choice, 2> shipped = {ships[PEPTIDE_SIDE] ? MODEL : REFERENCE_SET,
                                         ships[PROTEIN_SIDE] ? MODEL : REFERENCE_SET};
  // The boundary of the shipped pair, already chosen on the development parts, so the held-out
  // result picks a pair but does not tune its boundary.
  const int boundary = boundaries[shipped[PEPTIDE_SIDE]][shipped[PROTEIN_SIDE]].protein_from;
  print_shipped(f, development, held, calibrations, shipped, boundary);

  write_boundary(boundary, dir + "/model_boundary.txt");
  write_choice(ships[PEPTIDE_SIDE], ships[PROTEIN_SIDE], dir + "/model_choice.txt");
  for (Side side : {PEPTIDE_SIDE, PROTEIN_SIDE}) {
    const Choice k = shipped[side];
    write_interval(calibrations[side][k], interval_comment(f, development[side][k], side, k),
                   dir + "/" + std::string(kSideName[side]) + "_interval.txt");
  }
  return 0;
}

// One tab-separated line per record, with a 1-based row number. "none" stands where no pI or no
// interval is given, and the interval is asked for only when a prediction exists.
int list_predictions(const std::string& data_path, const std::string& dir, double share) {
  const auto records = load_records(data_path);
  const PredictedPiModels models = read_models(dir);
  std::printf("row\tresidues\tmodel\tpredicted\tlow\thigh\n");
  for (std::size_t i = 0; i < records.size(); ++i) {
    const auto& residues = records[i].residues;
    const auto prediction = predict(models, residues);
    const auto interval =
        prediction ? predicted_interval(models, residues, *prediction, share) : std::nullopt;
    std::printf("%zu\t%d\t%s\t%s\t%s\t%s\n", i + 1, length_of(records[i]),
                is_peptide(models, residues) ? "peptide" : "protein",
                prediction ? exact(prediction->pi).c_str() : "none",
                interval ? exact(interval->low).c_str() : "none",
                interval ? exact(interval->high).c_str() : "none");
  }
  return 0;
}

// The median over kSpeedPasses passes of the file, per record.
constexpr int kSpeedPasses = 9;

// With an odd count of passes, the sorted middle index 4 of 9 is the median, so a single slow pass
// does not move the result.
template <typename Pass>
double median_microseconds_per_record(Pass pass, std::size_t records) {
  std::vector<double> seconds;
  for (int k = 0; k < kSpeedPasses; ++k) {
    const auto start = std::chrono::steady_clock::now();
    pass();
    seconds.push_back(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(seconds.begin(), seconds.end());
  // Converts the median pass time to microseconds per record. For example, 0.009 s over 1000
  // records gives 9 µs.
  return 1e6 * seconds[kSpeedPasses / 2] / static_cast<double>(records);
}

// Cost per record of the prediction, and of the prediction with its interval, from the letters.
int time_predictions(const std::string& data_path, const std::string& dir, double share) {
  const auto records = load_records(data_path);
  const PredictedPiModels models = read_models(dir);
  double checksum = 0;  // keeps the work from being optimised away
  const double plain = median_microseconds_per_record(
      [&] {
        // Adds each pI to the checksum so the compiler must perform every prediction.
        for (const auto& r : records) checksum += predict(models, r.residues)->pi;
      },
      records.size());
  const double with_interval = median_microseconds_per_record(
      [&] {
        for (const auto& r : records) {
          const auto prediction = predict(models, r.residues);
          // Times the prediction and its interval together, so the interval's own cost is the
          // difference from the plain time.
          checksum += predicted_interval(models, r.residues, *prediction, share)->high;
        }
      },
      records.size());
  std::printf("%s: %.2f us per record, %.2f us with the interval for P = %s (checksum %.1f)\n",
              data_path.c_str(), plain, with_interval, exact(share).c_str(), checksum);
  return 0;
}

}  // namespace
}  // namespace solvane::accuracy

int main(int argc, char** argv) {
  using namespace solvane::accuracy;
  try {
    // The flags are checked before the report form, so a five-argument call whose first argument
    // is "--list" or "--speed" is never taken as a report.
    if (argc == 5 && std::string_view(argv[1]) == "--list") {
      // std::stod throws on a share that is not a number, and the handler below turns that into
      // exit code 1.
      return list_predictions(argv[2], argv[3], std::stod(argv[4]));
    }
    if (argc == 5 && std::string_view(argv[1]) == "--speed") {
      return time_predictions(argv[2], argv[3], std::stod(argv[4]));
    }
    if (argc == 5) return report(argv[1], argv[2], argv[3], argv[4]);
  } catch (const std::exception& e) {
    // Any exception from reading, fitting or writing ends the run with code 1, after its message.
    std::fprintf(stderr, "pi_models: %s\n", e.what());
    return 1;
  }
  std::fprintf(stderr,
               "usage: pi_models PEPTIDES.csv PROTEINS.csv PROTEIN_OUT_OF_FOLD.tsv MODEL_DIR\n"
               "       pi_models --list DATA.csv MODEL_DIR SHARE\n"
               "       pi_models --speed DATA.csv MODEL_DIR SHARE\n");
  // Any other argument count prints the usage and exits with 2, apart from the failures above.
  return 2;
}
