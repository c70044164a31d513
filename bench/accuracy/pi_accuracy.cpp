// How close the exact pI of each published pKa set comes to measured pI values, and the fit of
// our own predicted measured pI, judged by cross-validation on the same folds. Everything here
// sees the development part of the protein file only (folds.h holds the rule that holds a fifth
// out); pi_models measures the held-out part once, at the end.
//
//   pi_accuracy DATA.csv MODEL_OUT.txt [OUT_OF_FOLD.tsv]
//                                        Markdown report on stdout; the model fitted on the
//                                        development part is written to MODEL_OUT.txt, and the
//                                        seed-1 out-of-fold predictions, by row of DATA.csv, to
//                                        OUT_OF_FOLD.tsv
//   pi_accuracy --pi DATA.csv MODEL.txt  per protein: row, measured pI, exact pI under
//                                        ipc2_protein and the prediction of MODEL.txt
//
// Everything printed is the same on every run and every machine: folds come from our own
// generator, fits run a fixed procedure, and powers of ten avoid the platform's pow.

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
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
#include "pi_model.h"
#include "pka_sets.h"

namespace solvane::accuracy {
namespace {

// ---- Measured proteins

struct Protein {
  double measured_pi = 0;
  std::string sequence;  // upper case
  LetterCounts letters{};
};

std::string upper_case(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

// One `pI,sequence` line; the header and blank lines give nothing.
std::optional<Protein> parse_protein(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  const auto comma = line.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  Protein protein;
  const auto [end, error] = std::from_chars(line.data(), line.data() + comma, protein.measured_pi);
  if (error != std::errc() || end != line.data() + comma) return std::nullopt;
  protein.sequence = upper_case(line.substr(comma + 1));
  protein.letters = count_letters(protein.sequence);
  return protein;
}

std::vector<Protein> load_proteins(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path);
  std::vector<Protein> proteins;
  std::string line;
  while (std::getline(file, line)) {
    if (auto protein = parse_protein(line)) proteins.push_back(std::move(*protein));
  }
  if (proteins.empty()) throw std::runtime_error("no proteins in " + path);
  return proteins;
}

std::vector<std::optional<double>> exact_pis(const PublishedSet& set,
                                             const std::vector<Protein>& proteins) {
  std::vector<std::optional<double>> pis;
  pis.reserve(proteins.size());
  for (const auto& protein : proteins) {
    pis.push_back(exact_pi(pka_for_chain(set, protein.sequence), protein.letters));
  }
  return pis;
}

// ---- Accuracy

struct Accuracy {
  double rmsd = 0;
  double mean_signed_error = 0;  // predicted minus measured
  double share_within_half = 0;  // of the proteins with a pI, |error| <= 0.5
  int without_pi = 0;            // left out of the three numbers above
};

// Over the proteins listed in `rows`, or all of them when `rows` is empty.
Accuracy accuracy_of(const std::vector<std::optional<double>>& predicted,
                     const std::vector<Protein>& proteins, std::span<const int> rows = {}) {
  Accuracy result;
  double sum_of_squares = 0, sum = 0;
  int with_pi = 0, within_half = 0;
  const int count =
      rows.empty() ? static_cast<int>(proteins.size()) : static_cast<int>(rows.size());
  for (int k = 0; k < count; ++k) {
    const int i = rows.empty() ? k : rows[k];
    if (!predicted[i]) {
      ++result.without_pi;
      continue;
    }
    const double error = *predicted[i] - proteins[i].measured_pi;
    sum_of_squares += error * error;
    sum += error;
    within_half += std::abs(error) <= 0.5;
    ++with_pi;
  }
  if (with_pi == 0) return result;
  result.rmsd = std::sqrt(sum_of_squares / with_pi);
  result.mean_signed_error = sum / with_pi;
  result.share_within_half = static_cast<double>(within_half) / with_pi;
  return result;
}

// ---- Fitting the model

// What is fitted. The two termini share one pKa: a base of pKa a and an acid of pKa b add the
// same charge as a base of pKa b and an acid of pKa a, so no fit can tell which is which, and
// the model's fit with both free ends where they are equal.
enum Parameter : int { TERMINI, P_ASP, P_GLU, P_CYS, P_TYR, P_LYS, P_ARG, P_HIS, WEIGHT };
inline constexpr int kParameters = 9;
inline constexpr std::array<Parameter, kGroups> kParameterOfGroup = {
    TERMINI, P_ASP, P_GLU, P_CYS, P_TYR, TERMINI, P_LYS, P_ARG, P_HIS};
using Parameters = std::array<double, kParameters>;
using Matrix = std::array<std::array<double, kParameters>, kParameters>;

// The leading lengths tried; each is fitted in full and the one with the least training error
// wins. All have the same number of parameters, so the training error compares them fairly.
constexpr std::array<int, 9> kLeadingLengths = {20, 25, 30, 35, 40, 45, 50, 55, 60};

// Every protein's groups, whole and in its leading stretch, for one leading length.
struct FitData {
  std::vector<GroupCounts> whole;
  std::vector<GroupCounts> leading;
  std::vector<double> measured;
};

FitData fit_data(const std::vector<Protein>& proteins, int leading_residues) {
  FitData data;
  for (const auto& protein : proteins) {
    data.whole.push_back(chain_counts(protein.letters));
    data.leading.push_back(
        side_chain_counts(count_leading_letters(protein.sequence, leading_residues)));
    data.measured.push_back(protein.measured_pi);
  }
  return data;
}

PkaSet pka_of(const Parameters& p) {
  PkaSet pka;
  for (int g = 0; g < kGroups; ++g) pka[g] = p[kParameterOfGroup[g]];
  return pka;
}

struct PiAndGradient {
  double pi = 0;
  Parameters gradient{};  // d pI / d parameter
};

// The gradient follows from the charge staying zero at the pI: d pI = -(dq/dθ) / (dq/dpH).
// Every group contributes its count times s(1 - s), s being its charged share; the ln 10 of
// the pKa and pH derivatives cancels, that of the weight does not.
std::optional<PiAndGradient> pi_and_gradient(const Parameters& p, const GroupCounts& whole,
                                             const GroupCounts& leading) {
  GroupCounts counts = whole;
  for (int g = 0; g < kGroups; ++g) counts[g] -= (1 - p[WEIGHT]) * leading[g];
  const PkaSet pka = pka_of(p);
  const auto pi = exact_pi(ChargeCurve(pka, counts));
  if (!pi) return std::nullopt;
  const double h = ten_to(-*pi);
  PiAndGradient result{*pi, {}};
  double buffer = 0, charge_per_weight = 0;
  for (int g = 0; g < kGroups; ++g) {
    const double ka = ten_to(-pka[g]);
    const double charged = kGroupIsAcid[g] ? ka / (h + ka) : h / (h + ka);
    const double buffering = counts[g] * charged * (1 - charged);
    result.gradient[kParameterOfGroup[g]] += buffering;
    buffer += buffering;
    charge_per_weight += (kGroupIsAcid[g] ? -leading[g] : leading[g]) * charged;
  }
  for (int k = 0; k < WEIGHT; ++k) result.gradient[k] /= buffer;
  result.gradient[WEIGHT] = charge_per_weight / (kLn10 * buffer);
  return result;
}

// The sum of squared errors over some proteins with the normal equations of its
// Gauss-Newton step. A protein without a pI makes the parameters unusable.
struct NormalEquations {
  double sum_of_squares = 0;
  Matrix jtj{};
  Parameters jtr{};
};

std::optional<NormalEquations> normal_equations(const Parameters& p, const FitData& data,
                                                std::span<const int> rows) {
  NormalEquations eq;
  for (int i : rows) {
    const auto pi = pi_and_gradient(p, data.whole[i], data.leading[i]);
    if (!pi) return std::nullopt;
    const double residual = pi->pi - data.measured[i];
    eq.sum_of_squares += residual * residual;
    for (int a = 0; a < kParameters; ++a) {
      eq.jtr[a] += pi->gradient[a] * residual;
      for (int b = 0; b < kParameters; ++b) eq.jtj[a][b] += pi->gradient[a] * pi->gradient[b];
    }
  }
  return eq;
}

// Solves m x = v by Gaussian elimination with partial pivoting.
Parameters solve(Matrix m, Parameters v) {
  for (int col = 0; col < kParameters; ++col) {
    int pivot = col;
    for (int r = col + 1; r < kParameters; ++r) {
      if (std::abs(m[r][col]) > std::abs(m[pivot][col])) pivot = r;
    }
    std::swap(m[col], m[pivot]);
    std::swap(v[col], v[pivot]);
    for (int r = col + 1; r < kParameters; ++r) {
      const double factor = m[r][col] / m[col][col];
      for (int c = col; c < kParameters; ++c) m[r][c] -= factor * m[col][c];
      v[r] -= factor * v[col];
    }
  }
  Parameters x{};
  for (int r = kParameters - 1; r >= 0; --r) {
    double sum = v[r];
    for (int c = r + 1; c < kParameters; ++c) sum -= m[r][c] * x[c];
    x[r] = sum / m[r][r];
  }
  return x;
}

// A parameter held fixed keeps its value: its row and column of the step's system are cleared.
void hold_parameter(Matrix& m, Parameters& v, int which) {
  for (int k = 0; k < kParameters; ++k) m[which][k] = m[k][which] = 0;
  m[which][which] = 1;
  v[which] = 0;
}

// Levenberg-Marquardt steps from `start`, with damping scaled by the diagonal. It stops when a
// step gains less than kTolerance of the sum of squares, the rounding noise of a sum over a
// thousand proteins being near 1e-13; when only a step damped past kMaxDamping would still
// gain; or after kMaxSteps. The pKa of Tyr, which decides few proteins' pI, is the one
// parameter left loose by this: it moves in the third decimal for a change of the error in the
// eleventh.
constexpr int kMaxSteps = 100;
constexpr double kTolerance = 1e-11;
constexpr double kMaxDamping = 1e6;

struct Fit {
  Parameters parameters{};
  double sum_of_squares = 0;
};

Fit fit_parameters(const FitData& data, std::span<const int> rows, Parameters start,
                   bool fit_weight) {
  auto current = normal_equations(start, data, rows);
  if (!current) throw std::runtime_error("the starting pKa set leaves a protein without pI");
  double damping = 1e-3;
  for (int step = 0; step < kMaxSteps && damping < kMaxDamping;) {
    Matrix m = current->jtj;
    Parameters v = current->jtr;
    for (int k = 0; k < kParameters; ++k) m[k][k] += damping * current->jtj[k][k];
    if (!fit_weight) hold_parameter(m, v, WEIGHT);
    const Parameters delta = solve(m, v);
    Parameters trial = start;
    for (int k = 0; k < kParameters; ++k) trial[k] -= delta[k];
    auto next = normal_equations(trial, data, rows);
    if (!next || next->sum_of_squares >= current->sum_of_squares) {
      damping *= 10;
      continue;
    }
    const double gain = current->sum_of_squares - next->sum_of_squares;
    start = trial;
    current = next;
    damping /= 10;
    ++step;
    if (gain < kTolerance * current->sum_of_squares) break;
  }
  return {start, current->sum_of_squares};
}

// The ipc2_protein set, its two terminal pKa averaged, with every residue counting one.
Parameters ipc2_protein_start() {
  const PkaSet& ipc2 = published_set("ipc2_protein").pka;
  Parameters p{};
  for (int g = 0; g < kGroups; ++g) p[kParameterOfGroup[g]] = ipc2[g];
  p[TERMINI] = (ipc2[NTERM] + ipc2[CTERM]) / 2;
  p[WEIGHT] = 1;
  return p;
}

PredictionModel fit_model(const std::vector<FitData>& by_length, std::span<const int> rows) {
  PredictionModel best;
  double least = std::numeric_limits<double>::infinity();
  for (std::size_t k = 0; k < kLeadingLengths.size(); ++k) {
    const Fit fit = fit_parameters(by_length[k], rows, ipc2_protein_start(), true);
    if (fit.sum_of_squares < least) {
      least = fit.sum_of_squares;
      best = {pka_of(fit.parameters), kLeadingLengths[k], fit.parameters[WEIGHT]};
    }
  }
  return best;
}

// The pKa values alone refitted, termini shared as in the model: what the fit reaches without
// the leading weight. The data of any leading length serve, the weight staying one.
PkaSet fit_pka_only(const FitData& data, std::span<const int> rows) {
  return pka_of(fit_parameters(data, rows, ipc2_protein_start(), false).parameters);
}

std::vector<FitData> fit_data_by_length(const std::vector<Protein>& proteins) {
  std::vector<FitData> by_length;
  for (int length : kLeadingLengths) by_length.push_back(fit_data(proteins, length));
  return by_length;
}

std::vector<int> all_rows(const std::vector<Protein>& proteins) {
  std::vector<int> rows(proteins.size());
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<int>(i);
  return rows;
}

// ---- Folds

// The first seed gives the folds of the main table; all of them give the repeated estimate.
constexpr std::array<std::uint64_t, 5> kSeeds = {1, 2, 3, 4, 5};

// ---- Cross-validation

// Out-of-fold predictions of every method, for one fold assignment.
struct CrossValidation {
  std::vector<int> fold;
  std::vector<std::optional<double>> model;
  std::vector<std::optional<double>> pka_only;
  std::vector<PredictionModel> fold_models;
};

CrossValidation cross_validate(const std::vector<Protein>& proteins,
                               const std::vector<FitData>& by_length, std::uint64_t seed) {
  CrossValidation cv;
  cv.fold = assign_folds(static_cast<int>(proteins.size()), seed);
  cv.model.resize(proteins.size());
  cv.pka_only.resize(proteins.size());
  for (int f = 0; f < kFolds; ++f) {
    const auto training = rows_where(cv.fold, f, false);
    const PredictionModel model = fit_model(by_length, training);
    const PkaSet pka_only = fit_pka_only(by_length.front(), training);
    for (int i : rows_where(cv.fold, f, true)) {
      cv.model[i] = predicted_pi(model, proteins[i].sequence);
      cv.pka_only[i] = exact_pi(pka_only, proteins[i].letters);
    }
    cv.fold_models.push_back(model);
  }
  return cv;
}

// The pooled RMSD over every out-of-fold prediction, and the spread of the ten folds' RMSDs.
struct FoldedRmsd {
  double pooled = 0;
  double fold_mean = 0;
  double fold_sd = 0;
  std::array<double, kFolds> by_fold{};
};

FoldedRmsd folded_rmsd(const std::vector<std::optional<double>>& predicted,
                       const std::vector<Protein>& proteins, const std::vector<int>& fold) {
  FoldedRmsd result;
  result.pooled = accuracy_of(predicted, proteins).rmsd;
  for (int f = 0; f < kFolds; ++f) {
    result.by_fold[f] = accuracy_of(predicted, proteins, rows_where(fold, f, true)).rmsd;
    result.fold_mean += result.by_fold[f] / kFolds;
  }
  for (double r : result.by_fold) {
    result.fold_sd += (r - result.fold_mean) * (r - result.fold_mean) / (kFolds - 1);
  }
  result.fold_sd = std::sqrt(result.fold_sd);
  return result;
}

// ---- Writing numbers

// A value that rounds to zero is written without a sign.
std::string fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  const std::string written = text;
  const bool zero = written.find_first_not_of("-0.") == std::string::npos;
  return zero && written[0] == '-' ? written.substr(1) : written;
}

// The shortest text that reads back as the same double.
std::string exact(double value) {
  char text[64];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

constexpr std::string_view kPkaKeyPrefix = "pka_";
constexpr std::array<std::string_view, kGroups> kGroupKey = {"pka_cterm", "pka_asp", "pka_glu",
                                                             "pka_cys",   "pka_tyr", "pka_nterm",
                                                             "pka_lys",   "pka_arg", "pka_his"};

void write_model(const PredictionModel& model, int protein_count, const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  if (!out) throw std::runtime_error("cannot write " + path);
  out << "# Predicted measured pI, fitted on " << protein_count
      << " proteins with a measured pI (IPC 2.0 training set,\n"
         "# its held-out part left out).\n"
         "# The pI where the Henderson-Hasselbalch net charge is zero, with one N and one C\n"
         "# terminus and the side chains of D E C Y (acids) and K R H (bases), except that each\n"
         "# of the first leading_residues residues counts leading_weight instead of one.\n"
      << "leading_residues " << model.leading_residues << "\n"
      << "leading_weight " << exact(model.leading_weight) << "\n";
  for (int g = 0; g < kGroups; ++g) out << kGroupKey[g] << " " << exact(model.pka[g]) << "\n";
}

PredictionModel read_model(const std::string& path) {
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
  PredictionModel model;
  model.leading_residues = static_cast<int>(values.at("leading_residues"));
  model.leading_weight = values.at("leading_weight");
  for (int g = 0; g < kGroups; ++g) model.pka[g] = values.at(std::string(kGroupKey[g]));
  return model;
}

// ---- The report

void print_accuracy_row(std::string_view name, const Accuracy& a) {
  std::printf("| %s | %s | %s | %s %% | %d |\n", std::string(name).c_str(),
              fixed(a.rmsd, 4).c_str(), fixed(a.mean_signed_error, 4).c_str(),
              fixed(100 * a.share_within_half, 1).c_str(), a.without_pi);
}

void print_published_accuracy(const std::vector<Protein>& proteins) {
  std::printf(
      "## Exact pI of each pKa set against the measured pI (development part, %zu proteins)\n\n",
      proteins.size());
  std::printf("| pKa set | RMSD | mean signed error | within 0.5 pH | no pI |\n");
  std::printf("|---|---:|---:|---:|---:|\n");
  for (const auto& set : kPublishedSets) {
    print_accuracy_row(set.name, accuracy_of(exact_pis(set, proteins), proteins));
  }
}

// Both fits on the whole development part; their error here is no estimate for unseen proteins.
void print_fitted_accuracy(const PredictionModel& model, const PkaSet& pka_only,
                           const std::vector<Protein>& proteins) {
  std::vector<std::optional<double>> predicted, refitted;
  for (const auto& protein : proteins) {
    predicted.push_back(predicted_pi(model, protein.sequence));
    refitted.push_back(exact_pi(pka_only, protein.letters));
  }
  print_accuracy_row("*our model, fitted on these proteins*", accuracy_of(predicted, proteins));
  print_accuracy_row("*pKa alone refitted on these proteins*", accuracy_of(refitted, proteins));
  std::printf("\n");
}

void print_cv_row(std::string_view name, const FoldedRmsd& r) {
  std::printf("| %s | %s | %s ± %s |\n", std::string(name).c_str(), fixed(r.pooled, 4).c_str(),
              fixed(r.fold_mean, 4).c_str(), fixed(r.fold_sd, 4).c_str());
}

void print_main_cross_validation(const CrossValidation& cv, const std::vector<Protein>& proteins) {
  std::printf("## 10-fold cross-validation, seed %llu\n\n",
              static_cast<unsigned long long>(kSeeds.front()));
  std::printf("| method | pooled out-of-fold RMSD | RMSD per fold (mean ± sd) |\n");
  std::printf("|---|---:|---:|\n");
  print_cv_row("**our model** (refitted in each fold)", folded_rmsd(cv.model, proteins, cv.fold));
  print_cv_row("pKa alone refitted in each fold", folded_rmsd(cv.pka_only, proteins, cv.fold));
  for (const auto& set : kPublishedSets) {
    print_cv_row(set.name, folded_rmsd(exact_pis(set, proteins), proteins, cv.fold));
  }
  const auto ours = folded_rmsd(cv.model, proteins, cv.fold);
  const auto ipc2 =
      folded_rmsd(exact_pis(published_set("ipc2_protein"), proteins), proteins, cv.fold);
  int better = 0;
  std::printf("\nRMSD per fold, our model / ipc2_protein:");
  for (int f = 0; f < kFolds; ++f) {
    better += ours.by_fold[f] < ipc2.by_fold[f];
    std::printf(" %s/%s", fixed(ours.by_fold[f], 3).c_str(), fixed(ipc2.by_fold[f], 3).c_str());
  }
  std::printf(" (ours lower in %d of %d folds).\n\nLeading length and weight chosen in each fold:",
              better, kFolds);
  for (const auto& m : cv.fold_models) {
    std::printf(" %d/%s", m.leading_residues, fixed(m.leading_weight, 3).c_str());
  }
  std::printf("\n\n");
}

// How often each leading length won, as "40 x9, 45 x1".
std::string lengths_chosen(const CrossValidation& cv) {
  std::string text;
  for (int length : kLeadingLengths) {
    int times = 0;
    for (const auto& m : cv.fold_models) times += m.leading_residues == length;
    if (times == 0) continue;
    text += (text.empty() ? "" : ", ") + std::to_string(length) + " x" + std::to_string(times);
  }
  return text;
}

void print_repeated_cross_validation(const std::vector<CrossValidation>& runs,
                                     const std::vector<Protein>& proteins) {
  const auto ipc2 = accuracy_of(exact_pis(published_set("ipc2_protein"), proteins), proteins);
  std::printf("## Repeated 10-fold cross-validation, seeds");
  for (auto seed : kSeeds) std::printf(" %llu", static_cast<unsigned long long>(seed));
  std::printf(
      "\n\n| seed | our model | pKa alone refitted | ipc2_protein | ours minus ipc2 | leading "
      "lengths chosen |\n");
  std::printf("|---:|---:|---:|---:|---:|---|\n");
  double sum_ours = 0, sum_pka_only = 0;
  for (std::size_t r = 0; r < runs.size(); ++r) {
    const double ours = accuracy_of(runs[r].model, proteins).rmsd;
    const double pka_only = accuracy_of(runs[r].pka_only, proteins).rmsd;
    sum_ours += ours;
    sum_pka_only += pka_only;
    std::printf("| %llu | %s | %s | %s | %s | %s |\n", static_cast<unsigned long long>(kSeeds[r]),
                fixed(ours, 4).c_str(), fixed(pka_only, 4).c_str(), fixed(ipc2.rmsd, 4).c_str(),
                fixed(ours - ipc2.rmsd, 4).c_str(), lengths_chosen(runs[r]).c_str());
  }
  const double n = static_cast<double>(runs.size());
  std::printf("| mean | %s | %s | %s | %s | |\n\n", fixed(sum_ours / n, 4).c_str(),
              fixed(sum_pka_only / n, 4).c_str(), fixed(ipc2.rmsd, 4).c_str(),
              fixed(sum_ours / n - ipc2.rmsd, 4).c_str());
}

void print_model(const PredictionModel& model) {
  std::printf(
      "## Model fitted on the whole development part\n\nleading_residues %d, leading_weight %s\n\n",
      model.leading_residues, exact(model.leading_weight).c_str());
  std::printf("| group |");
  for (auto key : kGroupKey)
    std::printf(" %s |", std::string(key.substr(kPkaKeyPrefix.size())).c_str());
  std::printf("\n|---|");
  for (int g = 0; g < kGroups; ++g) std::printf("---:|");
  std::printf("\n| pKa |");
  for (double pka : model.pka) std::printf(" %s |", fixed(pka, 3).c_str());
  std::printf("\n");
}

// Each protein's out-of-fold prediction and the slope of its fold model's charge there, for
// the interval's calibration and the boundary; `file_rows` gives each protein's row in the file.
void write_out_of_fold(const CrossValidation& cv, const std::vector<Protein>& proteins,
                       const std::vector<int>& file_rows, const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  if (!out) throw std::runtime_error("cannot write " + path);
  out << "row\tmeasured\tpredicted\tbuffering\n";
  for (std::size_t i = 0; i < proteins.size(); ++i) {
    const auto prediction = predict_protein(cv.fold_models[cv.fold[i]], proteins[i].sequence);
    if (!prediction) throw std::runtime_error("a fold model leaves a protein without pI");
    out << file_rows[i] + 1 << "\t" << exact(proteins[i].measured_pi) << "\t"
        << exact(prediction->pi) << "\t" << exact(prediction->buffering) << "\n";
  }
}

void print_split(std::size_t in_file, std::size_t development) {
  std::printf(
      "Development part: %zu of the %zu proteins. The other %zu, held out by the rule of "
      "`folds.h` fixed before any fit, are left out of everything below until the held-out "
      "measurement at the end of this report.\n\n",
      development, in_file, in_file - development);
}

int report(const std::string& data_path, const std::string& model_path,
           const std::string& out_of_fold_path) {
  const auto in_file = load_proteins(data_path);
  const auto file_rows =
      split_rows(in_file, false, [](const Protein& p) { return std::string_view(p.sequence); });
  std::vector<Protein> proteins;
  for (int row : file_rows) proteins.push_back(in_file[row]);
  const auto by_length = fit_data_by_length(proteins);
  std::vector<CrossValidation> runs;
  for (auto seed : kSeeds) runs.push_back(cross_validate(proteins, by_length, seed));
  const PredictionModel model = fit_model(by_length, all_rows(proteins));
  const PkaSet pka_only = fit_pka_only(by_length.front(), all_rows(proteins));
  write_model(model, static_cast<int>(proteins.size()), model_path);
  if (!out_of_fold_path.empty()) {
    write_out_of_fold(runs.front(), proteins, file_rows, out_of_fold_path);
  }

  print_split(in_file.size(), proteins.size());
  print_published_accuracy(proteins);
  print_fitted_accuracy(model, pka_only, proteins);
  print_main_cross_validation(runs.front(), proteins);
  print_repeated_cross_validation(runs, proteins);
  print_model(model);
  return 0;
}

int list_pis(const std::string& data_path, const std::string& model_path) {
  const auto proteins = load_proteins(data_path);
  const PredictionModel model = read_model(model_path);
  const auto ipc2 = exact_pis(published_set("ipc2_protein"), proteins);
  std::printf("row\tmeasured\tipc2_protein\tpredicted\n");
  for (std::size_t i = 0; i < proteins.size(); ++i) {
    const auto predicted = predicted_pi(model, proteins[i].sequence);
    std::printf("%zu\t%s\t%s\t%s\n", i + 1, exact(proteins[i].measured_pi).c_str(),
                ipc2[i] ? fixed(*ipc2[i], 12).c_str() : "none",
                predicted ? fixed(*predicted, 12).c_str() : "none");
  }
  return 0;
}

}  // namespace
}  // namespace solvane::accuracy

int main(int argc, char** argv) {
  using namespace solvane::accuracy;
  try {
    if (argc == 4 && std::string_view(argv[1]) == "--pi") return list_pis(argv[2], argv[3]);
    if (argc == 3 || argc == 4) return report(argv[1], argv[2], argc == 4 ? argv[3] : "");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "pi_accuracy: %s\n", e.what());
    return 1;
  }
  std::fprintf(stderr,
               "usage: pi_accuracy DATA.csv MODEL_OUT.txt [OUT_OF_FOLD.tsv]\n"
               "       pi_accuracy --pi DATA.csv MODEL.txt\n");
  return 2;
}
