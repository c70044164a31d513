#include "engine/titrate_residue.h"

#include <string>

#include "engine/residues.h"
#include "engine/texts.h"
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

}  // namespace

bool set_class_constants(Workspace& ws) {
  if (!is_residue_mode(ws.mode)) return true;
  const auto carboxyl = dissociation_constant(ws.pka_cterm);
  const auto amine = dissociation_constant(ws.pka_nterm);
  if (!carboxyl || !amine) return false;
  const ClassConstants& c = class_constants(ws.mode);
  ws.band_offset = c.band_offset;
  ws.charge_low = c.charge_low;
  ws.charge_high = c.charge_high;
  ws.ka1 = carboxyl;
  (has_four_species(ws.mode) ? ws.ka3 : ws.ka2) = amine;
  return true;
}

bool titrate_residue(Engine& e, int16_t number) {
  Workspace& ws = e.ws;
  const bool picked = number >= 1 && number <= kResidueCount;
  if (!picked && ws.analysed_text.empty()) return false;
  // Refused before anything changes: a run with a pKa out of range cannot be drawn.
  if (!is_usable(pka_set_of(ws))) {
    const bool residue = picked || is_residue_mode(ws.mode);
    e.desktop.tell(Notice::Warning,
                   std::string(residue ? texts::kPkaOutOfRange : texts::kProteinPkaOutOfRange));
    return false;
  }
  if (picked) take_residue(ws, residue_row(number));
  set_class_constants(ws);
  titrate(e);
  e.desktop.show_graph_anew();
  return true;
}

}  // namespace solvane
