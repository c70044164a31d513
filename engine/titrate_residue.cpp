#include "engine/titrate_residue.h"

#include <string>

#include "engine/residues.h"
#include "engine/texts.h"
#include "engine/titrate.h"

namespace solvane {
namespace {

// The residue's own entries; false when its side-chain Ka leaves the double range.
bool take_residue(Workspace& ws, const ResidueRow& row) {
  ws.mode = row.mode;
  for (int species = 0; species < species_count(row.mode); ++species) {
    ws.labels[species] = row.labels[species];
  }
  if (has_four_species(row.mode)) {
    ws.side_pka = ws.pka[row.side_letter];
    const auto ka2 = dissociation_constant(*ws.side_pka);
    if (!ka2) return false;
    ws.ka2 = ka2;
  }
  ws.analysed_text = row.code;
  ws.seq_path = row.label_file;
  return true;
}

}  // namespace

bool set_class_constants(Workspace& ws) {
  if (!is_residue_mode(ws.mode)) return true;
  const ClassConstants& c = class_constants(ws.mode);
  ws.band_offset = c.band_offset;
  ws.charge_low = c.charge_low;
  ws.charge_high = c.charge_high;
  const auto ka1 = dissociation_constant(ws.pka_cterm);
  if (!ka1) return false;
  ws.ka1 = ka1;
  const auto amine = dissociation_constant(ws.pka_nterm);
  if (!amine) return false;
  (has_four_species(ws.mode) ? ws.ka3 : ws.ka2) = amine;
  return true;
}

bool titrate_residue(Engine& e, int16_t number) {
  Workspace& ws = e.ws;
  const bool picked = number >= 1 && number <= kResidueCount;
  const bool in_range = !picked || take_residue(ws, residue_row(number));
  if (in_range && ws.analysed_text.empty()) return false;
  if (!in_range || !set_class_constants(ws)) {
    e.desktop.tell(Notice::Warning, std::string(texts::kPkaOutOfRange));
    return false;
  }
  titrate(e);
  e.desktop.show_graph_anew();
  return true;
}

}  // namespace solvane
