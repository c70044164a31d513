/*
 * Titrates a single free amino acid. A constant table gives each of the 20 residues its code, file
 * label, class mode, side-chain letter and species labels, which take_residue copies into the
 * workspace. set_class_constants then adds the class's band offset, charge axis and the termini's
 * Ka. titrate_residue runs the titration and shows the graph. A Ka that leaves the double range
 * stops the run with a warning.
 */
#include "engine/residues.h"

#include <cmath>
#include <optional>
#include <string>

#include "engine/texts.h"
#include "engine/titrate.h"

namespace solvane {
namespace {

// Row n-1 holds residue n in the picker's order. Neutral rows have side_letter 0 and an empty
// fourth label, as they titrate as three species. The file labels are UTF-8.
constexpr std::array<ResidueRow, kResidueCount> kResidues = {{
    {"Ala", "A", "Alanine.SEQ", MODE_NEUTRAL, 0, {"+ Ala  :", "+ Ala -:", "  Ala -:", ""}},
    {"Arg",
     "R",
     "Arginine.SEQ",
     MODE_BASIC,
     LETTER_R,
     {"++ Arg  :", "++ Arg -:", " + Arg -:", "   Arg -:"}},
    {"Asn", "N", "Asparagine.SEQ", MODE_NEUTRAL, 0, {"+ Asn  :", "+ Asn -:", "  Asn -:", ""}},
    {"Asp",
     "D",
     "Aspartate.SEQ",
     MODE_ACIDIC,
     LETTER_D,
     {"+ Asp  :", "+ Asp -:", "  Asp -:", "  Asp --:"}},
    {"Cys",
     "C",
     "Cyst\xC3\xA9ine.SEQ",
     MODE_ACIDIC,
     LETTER_C,
     {"+ Cys  :", "+ Cys -:", "  Cys -:", "  Cys --:"}},
    {"Glu",
     "E",
     "Glutamate.SEQ",
     MODE_ACIDIC,
     LETTER_E,
     {"+ Glu  :", "+ Glu -:", "  Glu -:", "  Glu --:"}},
    {"Gln", "Q", "Glutamine.SEQ", MODE_NEUTRAL, 0, {"+ Gln  :", "+ Gln -:", "  Gln -:", ""}},
    {"Gly", "G", "Glycine.SEQ", MODE_NEUTRAL, 0, {"+ Gly  :", "+ Gly -:", "  Gly -:", ""}},
    {"His",
     "H",
     "Histidine.SEQ",
     MODE_BASIC,
     LETTER_H,
     {"++ His  :", "++ His -:", " + His -:", "   His -:"}},
    {"Ile", "I", "Isoleucine.SEQ", MODE_NEUTRAL, 0, {"+ Ile  :", "+ Ile -:", "  Ile -:", ""}},
    {"Leu", "L", "Leucine.SEQ", MODE_NEUTRAL, 0, {"+ Leu  :", "+ Leu -:", "  Leu -:", ""}},
    {"Lys",
     "K",
     "Lysine.SEQ",
     MODE_BASIC,
     LETTER_K,
     {"++ Lys  :", "++ Lys -:", " + Lys -:", "   Lys -:"}},
    {"Met", "M", "Methionine.SEQ", MODE_NEUTRAL, 0, {"+ Met  :", "+ Met -:", "  Met -:", ""}},
    {"Phe", "F", "Phenylalanine.SEQ", MODE_NEUTRAL, 0, {"+ Phe  :", "+ Phe -:", "  Phe -:", ""}},
    {"Pro", "P", "Proline.SEQ", MODE_NEUTRAL, 0, {"+ Pro  :", "+ Pro -:", "  Pro -:", ""}},
    {"Ser", "S", "S\xC3\xA9rine.SEQ", MODE_NEUTRAL, 0, {"+ Ser  :", "+ Ser -:", "  Ser -:", ""}},
    {"Thr", "T", "Threonine.SEQ", MODE_NEUTRAL, 0, {"+ Thr  :", "+ Thr -:", "  Thr -:", ""}},
    {"Trp", "W", "Tryptophane.SEQ", MODE_NEUTRAL, 0, {"+ Trp  :", "+ Trp -:", "  Trp -:", ""}},
    {"Tyr",
     "Y",
     "Tyrosine.SEQ",
     MODE_ACIDIC,
     LETTER_Y,
     {"+ Tyr  :", "+ Tyr -:", "  Tyr -:", "  Tyr --:"}},
    {"Val", "V", "Valine.SEQ", MODE_NEUTRAL, 0, {"+ Val  :", "+ Val -:", "  val -:", ""}},
}};

// One row per mode; the values are copied as they stand into the workspace.
struct ClassConstants {
  double band_offset;
  int16_t charge_low;
  int16_t charge_high;
};

// Indexed by mode; the protein row is never used.
constexpr std::array<ClassConstants, 4> kClassConstants = {{
    {0, 0, 0},
    {4.4, 2, 1},  // acidic
    {2.4, 1, 1},  // neutral
    {2.3, 1, 2},  // basic
}};

// Acidic and basic residues titrate their side chain as well: four species and three Ka. Neutral
// ones have three species and two Ka.
bool has_four_species(int16_t mode) {
  return mode == MODE_ACIDIC || mode == MODE_BASIC;
}

std::optional<double> dissociation_constant(double pka) {
  // A large negative pKa overflows to infinity and is refused; underflow to 0 is finite and kept.
  const double ka = std::pow(10.0, -pka);
  if (!std::isfinite(ka)) return std::nullopt;
  return ka;
}

// The residue's own entries; false when its side-chain Ka leaves the double range.
bool take_residue(Workspace& ws, const ResidueRow& row) {
  // Mode and labels are set before the Ka check, so a refused residue still leaves them in the
  // workspace.
  ws.mode = row.mode;
  ws.label1 = row.labels[0];
  ws.label2 = row.labels[1];
  ws.label3 = row.labels[2];
  if (has_four_species(row.mode)) {
    // label4 and side_pka are written only for four-species classes; a neutral row leaves the
    // earlier values in place.
    ws.label4 = row.labels[3];
    ws.side_pka = ws.pka[row.side_letter];
    const auto ka2 = dissociation_constant(*ws.side_pka);
    if (!ka2) return false;
    ws.ka2 = ka2;
  }
  // Set only on success; titrate_residue treats an empty analysed_text as nothing to run.
  ws.analysed_text = row.code;
  ws.seq_path = row.label_file;
  return true;
}

}  // namespace

const ResidueRow& residue_row(int number) {
  // at() throws std::out_of_range outside 1 to 20; 0 becomes a huge unsigned index.
  return kResidues.at(number - 1);
}

bool set_class_constants(Workspace& ws) {
  // Protein mode, or any mode outside acidic to basic, keeps its constants and succeeds.
  if (ws.mode < MODE_ACIDIC || ws.mode > MODE_BASIC) return true;
  const ClassConstants& c = kClassConstants[ws.mode];
  ws.band_offset = c.band_offset;
  ws.charge_low = c.charge_low;
  ws.charge_high = c.charge_high;
  // ka1 is always the C-terminus's Ka.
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
  // A number outside 1 to 20 skips take_residue and repeats whatever the workspace holds.
  const bool in_range = !picked || take_residue(ws, residue_row(number));
  // With no earlier run to repeat, the result is false with no warning.
  if (in_range && ws.analysed_text.empty()) return false;
  if (!in_range || !set_class_constants(ws)) {
    e.desktop.message_box(std::string(texts::kPkaOutOfRange), MB_WARNING,
                          std::string(texts::kCaption));
    return false;
  }
  titrate(e);
  e.desktop.show_graph_anew();
  return true;
}

}  // namespace solvane
