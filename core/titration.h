// A titration as a value: what was titrated and with what, and everything computed from it,
// once. The desktop program stores it into its workspace and hands it to the graph window;
// solvane-titrate writes it out; neither computes it again.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/chain.h"
#include "core/chain_content.h"
#include "core/charge_terms.h"
#include "core/curve.h"
#include "core/pka_set.h"
#include "core/predicted_pi.h"
#include "core/region.h"

namespace solvane {

// What a titration is about, and with what.
struct TitrationRequest {
  std::string name;  // what the curve is of, for legends: a file, a record, a residue
  ChainContent content;
  std::int64_t start = 1;  // where the stretch begins in the analysed text, as reports say it
  PkaSet pka;
  std::string set_name = "default";  // as reports and captions name the set
  ChainSettings chain;               // a protein's; a free amino acid takes none
  int residue = 0;                   // 1 to 20 for a free amino acid, as the picker numbers it
};

// The request for free amino acid `number` (1 to 20): its one-letter code is its whole chain.
TitrationRequest residue_request(int number, const PkaSet& pka, std::string set_name);

struct TitrationResult {
  TitrationRequest request;
  ChargeTerms terms;
  std::optional<SpeciesConstants> species;  // a free amino acid's
  TitrationCurve curve;
  std::vector<double> phis;  // every change of sign of the curve, in increasing pH
  std::optional<double> phi_exact;
  // The measured pI predicted for the chain, by the model for its length.
  std::optional<Prediction> prediction;

  bool is_residue() const { return request.residue != 0; }
  // The pHi: the last change of sign; nothing when the charge keeps one sign.
  std::optional<double> phi() const;
  // The species labels of a free amino acid ("+ Asp  :", ...), most protonated first; none for
  // a protein.
  std::span<const std::string_view> species_labels() const;
  // The last line of the run's report (see report_settings), empty when it has none.
  std::string settings() const;
  // The net charge at any pH, on the continuous curve.
  double charge_at(double ph) const;
};

// A request that cannot be titrated, with the reason in the program's words: a pKa out of range,
// a group the set leaves out of a free amino acid, chain settings the stretch cannot take.
struct TitrationRefused : std::invalid_argument {
  using std::invalid_argument::invalid_argument;
};

// Why a chain with this many residue letters is not titrated: with none (an empty body, or
// digits, blanks and signs alone) the termini alone would make up a pHi. Nothing when it has one.
// Every front end refuses such a chain with this text.
std::optional<std::string_view> residue_letter_refusal(std::uint64_t residues);

// What a titration computes before its curve: the charge terms, and a free amino acid's species.
struct TitrationTerms {
  ChargeTerms terms;
  std::optional<SpeciesConstants> species;
};

// The start of run_titration(), for callers that compute the rest only when asked: checks the
// request (throws TitrationRefused) and clears a free amino acid's chain settings.
TitrationTerms titration_terms(TitrationRequest& request);

// The one titration both programs run: the charge terms, the 1401-point curve (and the species
// of a free amino acid), every pHi, the pHi on the continuous curve and a protein's predicted pI.
// Throws TitrationRefused.
TitrationResult run_titration(TitrationRequest request);

// The bytes of the run's report: `letters` are the stretch's, `source` names the analysed file in
// the report's 8-bit code page.
std::string report_bytes(const TitrationResult& result, std::string_view letters,
                         std::string_view source, std::string_view decimal_separator);

}  // namespace solvane
