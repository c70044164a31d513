#include "engine/titrate.h"

#include <optional>
#include <string>

#include "engine/curve.h"
#include "engine/predicted_pi.h"
#include "engine/region.h"
#include "engine/report.h"
#include "engine/residues.h"
#include "engine/texts.h"

namespace solvane {
namespace {

void warn(Engine& e, std::string_view text) {
  e.desktop.tell(Notice::Warning, std::string(text));
}

// The region of the run, or nothing when a warning ends it.
std::optional<Region> choose_region(Engine& e) {
  const Workspace& ws = e.ws;
  const std::string selection = ws.mode == MODE_PROTEIN ? e.desktop.editor_selection() : "";
  if (selection.empty()) return Region{1, ws.analysed_text};
  Region region;
  region.text = filter_selection(selection);
  region.start = find_region(ws.sequence, region.text);
  if (region.start == 0) {
    warn(e, texts::kTitleWarning);
    return std::nullopt;
  }
  if (region.text.empty()) {
    warn(e, texts::kSelectWarning);
    return std::nullopt;
  }
  return region;
}

}  // namespace

bool titrate(Engine& e) {
  Workspace& ws = e.ws;
  if (ws.mode == MODE_PROTEIN) {
    ws.residue_index = 0;
    ws.analysed_text = ws.sequence;
  }
  // A Cys pKa of 0 counts as missing: ask for it, unless the dialog is already up.
  const bool cys_missing = ws.pka[LETTER_C] == 0 && !ws.pka_left_out[GROUP_CYS];
  if (cys_missing && !e.desktop.pka_dialog_open()) e.desktop.show_pka_dialog_modal();
  if (ws.mode == MODE_PROTEIN) {
    if (const auto why = protein_refusal(pka_set_of(ws))) {
      warn(e, *why);
      return false;
    }
  }

  const std::optional<Region> region = choose_region(e);
  if (!region) return false;
  const Composition counts = composition_of(ws.analysed_text, *region);
  // Chain settings are a protein's: a free amino acid has its two free ends and its side chain.
  const ChainSettings chain = ws.mode == MODE_PROTEIN ? ws.chain : ChainSettings{};
  if (const auto why = chain_fit_error(chain, counts[LETTER_C], counts[LETTER_K])) {
    warn(e, std::string(texts::kChainDoesNotFit) + *why + ".");
    return false;
  }
  store_composition(ws, counts);
  ws.run_set_name = ws.pka_set_name;
  ws.run_chain = chain;
  ws.region_start = region->start;
  ws.region_length = static_cast<int64_t>(region->text.size());
  const std::string_view letters = region_letters(ws.analysed_text, *region);
  ws.leading_composition = leading_composition(letters, prediction_model().leading_residues);
  const ChargeTerms terms =
      charge_terms(pka_set_of(ws), group_counts(ws.composition, chain), termini_of(letters));
  const TitrationCurve curve = titration_curve(terms, species_of(ws));
  const std::vector<double> phis = isoelectric_points(curve);
  store_titration(ws, curve, phis);
  // A report that could not be written has been told of; a viewer would only show another.
  if (write_report(e, *region, phis) && ws.mode == MODE_PROTEIN) {
    e.desktop.show_report(ws.report_path, std::string(texts::kReportCaption));
  } else {
    e.desktop.unload_report_viewer();
  }
  return true;
}

}  // namespace solvane
