#include "core/predicted_pi.h"

#include "core/charge_terms.h"
#include "core/encoding.h"
#include "core/exact_phi.h"
#include "core/letters.h"

namespace solvane {
namespace {

// bench/accuracy/predicted_pi_model.txt, as bench/accuracy/accuracy.sh fits it on all the
// proteins; the two termini share one effective pKa, which the data cannot tell apart.
PredictionModel make_model() {
  PredictionModel model{40, 0.6687719316213101, {}};
  model.pka.pka[GROUP_CTERM] = 5.837767701085714;
  model.pka.pka[GROUP_ASP] = 3.799909502600926;
  model.pka.pka[GROUP_GLU] = 4.53244466580792;
  model.pka.pka[GROUP_CYS] = 8.288507588745777;
  model.pka.pka[GROUP_TYR] = 11.021051161778722;
  model.pka.pka[GROUP_NTERM] = 5.837767701085714;
  model.pka.pka[GROUP_LYS] = 9.229789908396397;
  model.pka.pka[GROUP_ARG] = 10.872885688458474;
  model.pka.pka[GROUP_HIS] = 5.468404340385464;
  return model;
}

}  // namespace

const PredictionModel& prediction_model() {
  static const PredictionModel model = make_model();
  return model;
}

Composition leading_composition(std::string_view text, int residues) {
  Composition counts{};
  for (char c : text) {
    if (residues == 0) break;
    const char upper = cp1252_upper(std::string_view(&c, 1))[0];
    if (upper < 'A' || upper > 'Z') continue;
    --residues;
    if (const int letter = letter_index(upper); letter != 0) ++counts[letter];
  }
  return counts;
}

std::optional<double> predicted_pi(const Composition& whole, const Composition& leading) {
  const PredictionModel& model = prediction_model();
  GroupCounts counts = group_counts(whole);
  const GroupCounts first = group_counts(leading);
  for (int group = 0; group < kPkaGroups; ++group) {
    if (kGroupLetter[group] != 0) counts[group] -= (1 - model.leading_weight) * first[group];
  }
  // The model's Ka are the same for every protein: only the counts change.
  static const ChargeTerms model_terms = charge_terms(model.pka, GroupCounts{});
  ChargeTerms terms = model_terms;
  set_counts(terms, counts);
  return exact_phi(terms);
}

}  // namespace solvane
