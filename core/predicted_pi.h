// A prediction of the pI a protein shows in a gel or a column, fitted to proteins of measured pI
// (bench/accuracy holds the data, the fit and its cross-validation). It is a number shown next
// to the curve's pHi; the curve itself stays the titration of the pKa set in use.
#pragma once

#include <optional>
#include <string_view>

#include "core/pka_set.h"
#include "core/region.h"

namespace solvane {

// The model: the titration of refitted pKa values in which each side chain among the first
// `leading_residues` residues counts `leading_weight` instead of one. Many measured proteins
// have lost a signal or pro-peptide at that end, which their sequences still hold.
struct PredictionModel {
  int leading_residues;
  double leading_weight;
  PkaSet pka;
};

const PredictionModel& prediction_model();

// The letters among the first `residues` residues of `text`: its first characters that are
// letters, upper-cased (J, O and U count as residues but carry no letter index).
Composition leading_composition(std::string_view text, int residues);

// The predicted measured pI of a chain of composition `whole` whose first residues have the
// composition `leading`; nothing when the model's charge does not change sign from pH 0 to 14.
std::optional<double> predicted_pi(const Composition& whole, const Composition& leading);

}  // namespace solvane
