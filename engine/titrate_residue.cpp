#include "engine/titrate_residue.h"

#include <string>

#include "core/residues.h"
#include "engine/messages.h"
#include "engine/titrate.h"

namespace solvane {
namespace {

// The residue's own entries. Its pKa values have been checked.
void take_residue(Workspace& ws, const ResidueRow& row) {
  ws.mode = row.mode;
  for (int species = 0; species < species_count(row.mode); ++species) {
    ws.labels[species] = row.labels[species];
  }
  if (has_four_species(row.mode)) {
    ws.side_pka = ws.pka[row.side_letter];
    ws.ka2 = dissociation_constant(*ws.side_pka);
  }
  ws.analysed_text = row.code;
  ws.seq_path = row.label_file;
}

// The Ka of a terminus of the free residue, which is both ends of its chain; nothing when the
// set leaves the group out or its power of ten leaves the double range.
std::optional<double> terminal_ka(const Workspace& ws, PkaGroup group) {
  const std::optional<double> pka = chain_pka(pka_set_of(ws), group, termini_of(ws.analysed_text));
  return pka ? dissociation_constant(*pka) : std::nullopt;
}

}  // namespace

bool set_class_constants(Workspace& ws) {
  if (!is_residue_mode(ws.mode)) return true;
  const auto carboxyl = terminal_ka(ws, GROUP_CTERM);
  const auto amine = terminal_ka(ws, GROUP_NTERM);
  if (!carboxyl || !amine) return false;
  const ClassConstants& c = class_constants(ws.mode);
  ws.band_offset = c.band_offset;
  ws.charge_low = c.charge_low;
  ws.charge_high = c.charge_high;
  ws.ka1 = carboxyl;
  (has_four_species(ws.mode) ? ws.ka3 : ws.ka2) = amine;
  return true;
}

namespace {

// The residue's settings for a run of residue `number`, or for the current run again: false,
// with nothing changed, when there is no run to repeat or a warning refuses it.
bool prepare_run(Engine& e, int16_t number) {
  Workspace& ws = e.ws;
  const bool picked = number >= 1 && number <= kResidueCount;
  if (!picked && ws.analysed_text.empty()) return false;
  // Refused before anything changes: a run with a pKa out of range cannot be drawn, nor a
  // residue whose group the set leaves out.
  if (const auto why = titration_refusal(pka_set_of(ws), picked ? number : ws.residue_index)) {
    e.desktop.tell(Notice::Warning, *why);
    return false;
  }
  if (picked) take_residue(ws, residue_row(number));
  set_class_constants(ws);
  return true;
}

}  // namespace

bool titrate_residue(Engine& e, int16_t number) {
  if (!prepare_run(e, number)) return false;
  const bool titrated = titrate(e);
  e.desktop.show_graph_anew(e.ws.titration);
  return titrated;
}

void titrate_again(Engine& e) {
  if (!prepare_run(e, e.ws.residue_index)) return;
  const Run run = titrate_run(e);
  e.desktop.show_graph_anew(e.ws.titration);
  show_run_report(e, run);
}

}  // namespace solvane
