/*
 * Builds the note lines that go beside an exported curve table: where the curve came from (a
 * protein's sequence file and stretch, or the residue of a free amino acid), the pKa set and chain
 * settings of the last run's request, the pHi and, for a protein, the predicted measured pI, each
 * number to three decimals or "none".
 */
#include "engine/curve_notes.h"

#include "core/curve_table.h"
#include "core/encoding.h"
#include "core/report_text.h"
#include "core/residues.h"
#include "core/text_format.h"
#include "engine/report.h"

namespace solvane {
namespace {

std::string three_decimals(double x) {
  return format_pattern(x, "0.000", ".");
}

}  // namespace

std::vector<std::string> curve_notes(const Workspace& ws) {
  std::vector<std::string> notes;
  const bool protein = ws.mode == MODE_PROTEIN;
  if (protein) {
    // The stretch is inclusive, so a start of 10 and a length of 5 reads "AA 10 to 14".
    notes.push_back("sequence: " + reported_source(ws) + " (AA " + std::to_string(ws.region_start) +
                    " to " + std::to_string(ws.region_start + ws.region_length - 1) + ")");
  } else {
    // A zero from residue_number counts as false, so no residue line is written when the analysed
    // text names no residue.
    if (const int number = residue_number(ws.analysed_text)) {
      notes.push_back("residue: " + std::string(residue_row(number).name) +
                      ", as a free amino acid");
    }
  }
  // The settings the curve was computed with, whatever has been changed since.
  if (ws.titration) {
    const TitrationRequest& run = ws.titration->request;
    notes.push_back(protein ? settings_line(run.set_name, run.chain) : settings_line(run.set_name));
  }
  notes.push_back("pHi: " + (ws.phi ? three_decimals(*ws.phi) : std::string("none")));
  if (protein) {
    const auto predicted = predicted_pi_of(ws);
    notes.push_back("predicted measured pI: " +
                    (predicted ? three_decimals(*predicted) : std::string("none")));
  }
  return notes;
}

}  // namespace solvane
