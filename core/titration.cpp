/*
 * Checks a titration request, turns it into charge terms and computes everything a result holds in
 * one call. titration_terms runs the checks in order and throws TitrationRefused with the first
 * reason it finds. run_titration then builds the curve, its sign changes, the exact pHi and the
 * predicted pI from those terms, and moves the request into the result. The result's accessors
 * derive their answers from that stored request and its terms.
 */
#include "core/titration.h"

#include "core/exact_phi.h"
#include "core/predicted_pi.h"
#include "core/report_text.h"
#include "core/residues.h"
#include "core/texts.h"

namespace solvane {
namespace {

// A clause as a message of its own: "The sequence holds no residue letter: nothing to titrate."
std::string as_sentence(std::string_view clause) {
  std::string sentence(clause);
  // Only an ASCII lowercase first letter is raised ('a' - 'A' is 32): "the sequence holds..."
  // becomes "The sequence holds...", and a period is appended.
  if (!sentence.empty() && sentence[0] >= 'a' && sentence[0] <= 'z') sentence[0] -= 'a' - 'A';
  return sentence + ".";
}

// Why the request cannot be titrated; nothing when it can.
std::optional<std::string> refusal(const TitrationRequest& request) {
  // A free amino acid is judged by titration_refusal alone; the checks below, in order pKa range,
  // residue letters, then chain fit, apply to a protein.
  if (request.residue != 0) return titration_refusal(request.pka, request.residue);
  if (auto why = protein_refusal(request.pka)) return why;
  if (auto why = residue_letter_refusal(static_cast<std::uint64_t>(request.content.residues))) {
    return as_sentence(*why);
  }
  const Composition& counts = request.content.composition;
  // Only the C and K counts of the composition decide whether the chain settings fit.
  if (auto why = chain_fit_error(request.chain, counts[LETTER_C], counts[LETTER_K])) {
    return std::string(texts::kChainDoesNotFit) + *why + ".";
  }
  return std::nullopt;
}

}  // namespace

TitrationRequest residue_request(int number, const PkaSet& pka, std::string set_name) {
  const ResidueRow& row = residue_row(number);
  TitrationRequest request;
  request.name = row.name;
  request.content = chain_content(row.code);
  request.pka = pka;
  request.set_name = std::move(set_name);
  request.residue = number;
  return request;
}

std::optional<double> TitrationResult::phi() const {
  // phis are in increasing pH, so the last entry is the last change of sign.
  if (phis.empty()) return std::nullopt;
  return phis.back();
}

std::span<const std::string_view> TitrationResult::species_labels() const {
  if (!is_residue()) return {};
  const ResidueRow& row = residue_row(request.residue);
  return std::span(row.labels.data(), static_cast<std::size_t>(species_count(row.mode)));
}

std::string TitrationResult::settings() const {
  return report_settings(request.set_name, request.chain, !is_residue());
}

double TitrationResult::charge_at(double ph) const {
  return charge_at_ph(terms, ph);
}

std::optional<std::string_view> residue_letter_refusal(std::uint64_t residues) {
  if (residues == 0) return texts::kNoResidueLetter;
  return std::nullopt;
}

TitrationTerms titration_terms(TitrationRequest& request) {
  if (auto why = refusal(request)) throw TitrationRefused(*why);
  // Chain settings are a protein's: a free amino acid has its two free ends and its side chain.
  if (request.residue != 0) request.chain = ChainSettings{};
  TitrationTerms found;
  if (request.residue != 0) {
    found.species = residue_species(residue_row(request.residue), request.pka);
    if (!found.species) throw TitrationRefused(std::string(texts::kResidueGroupLeftOut));
  }
  const ChainContent& content = request.content;
  found.terms =
      charge_terms(request.pka, group_counts(content.composition, request.chain), content.ends);
  return found;
}

TitrationResult run_titration(TitrationRequest request) {
  TitrationTerms start = titration_terms(request);
  TitrationResult result;
  result.terms = start.terms;
  result.species = start.species;
  result.curve = titration_curve(result.terms, result.species);
  result.phis = isoelectric_points(result.curve);
  result.phi_exact = exact_phi(result.terms);
  result.prediction = predict_pi(request.content);
  // Moved last: predict_pi above still reads request.content.
  result.request = std::move(request);
  return result;
}

std::string report_bytes(const TitrationResult& result, std::string_view letters,
                         std::string_view source, std::string_view decimal_separator) {
  const Region region{result.request.start, std::string(letters)};
  return report_text(source, region, result.phis, decimal_separator, result.settings());
}

}  // namespace solvane
