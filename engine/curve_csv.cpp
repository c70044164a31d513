/*
 * Writes a titration's curves as CSV text: comment lines beginning "# " that describe the run,
 * then a header row and one row per grid point holding pH, net charge and each species' fraction.
 * curve_csv joins the notes it is given, such as those of curve_notes, to the table from
 * curve_table; grid_label turns a point's 1-based index into its pH text.
 */
#include "engine/curve_csv.h"

#include <charconv>

#include "engine/report.h"
#include "engine/report_text.h"
#include "engine/residues.h"
#include "engine/text_format.h"
#include "engine/texts.h"

namespace solvane {
namespace {

std::string three_decimals(double x) {
  return format_pattern(x, "0.000", ".");
}

// The shortest text that reads back as the same double.
void append_shortest(std::string& out, double x) {
  char text[64];
  // to_chars with no format gives the shortest text that reads back exactly, so 0.1 stays "0.1";
  // 64 characters hold any double.
  const auto written = std::to_chars(text, text + sizeof text, x);
  out.append(text, written.ptr);
}

// A species' column name: its label without the padding and the closing ":".
std::string species_column(std::string_view label) {
  const auto first = label.find_first_not_of(' ');
  const auto last = label.find_last_not_of(" :");
  // A label of only spaces and colons gives an empty name; "  A:" gives "A".
  if (first == std::string_view::npos || last == std::string_view::npos || last < first) return {};
  return std::string(label.substr(first, last - first + 1));
}

}  // namespace

std::string grid_label(int n) {
  // Point n stands at pH (n-1)/100: n = 735 gives 734 hundredths, written "7.34"; both decimals
  // are always written, so n = 1 is "0.00".
  const int hundredths = n - 1;
  std::string label = std::to_string(hundredths / 100) + ".";
  label += static_cast<char>('0' + hundredths % 100 / 10);
  label += static_cast<char>('0' + hundredths % 10);
  return label;
}

std::string curve_table(int npoints, const CurveValues& charge, const SpeciesFractions& fractions,
                        std::span<const std::string_view> species_labels) {
  std::string table("pH,charge");
  for (std::string_view label : species_labels) table.append(",").append(species_column(label));
  table.append("\n");
  // Points run from 1 to npoints, so the charge and fraction arrays are read from index 1 and
  // index 0 is never written.
  for (int n = 1; n <= npoints; ++n) {
    table.append(grid_label(n)).append(",");
    append_shortest(table, charge[n]);
    for (std::size_t s = 0; s < species_labels.size(); ++s) {
      table.append(",");
      append_shortest(table, fractions[s][n]);
    }
    table.append("\n");
  }
  return table;
}

std::string curve_csv(const Workspace& ws, const std::vector<std::string>& notes) {
  std::string csv;
  for (const std::string& note : notes) csv.append("# ").append(note).append("\n");
  // The species count of the mode trims this fixed array, so labels past it never reach the header
  // or the rows.
  const std::array<std::string_view, kMostSpecies> labels{ws.labels[0], ws.labels[1], ws.labels[2],
                                                          ws.labels[3]};
  const auto species = static_cast<std::size_t>(species_count(ws.mode));
  return csv + curve_table(ws.npoints, ws.charge, ws.fractions, std::span(labels.data(), species));
}

std::vector<std::string> curve_notes(const Workspace& ws) {
  std::vector<std::string> notes;
  const bool protein = ws.mode == MODE_PROTEIN;
  if (protein) {
    // The region's last residue is start + length - 1: start 10 and length 5 give "AA 10 to 14".
    notes.push_back("sequence: " + report_source(ws) + " (AA " + std::to_string(ws.region_start) +
                    " to " + std::to_string(ws.region_start + ws.region_length - 1) + ")");
  } else {
    for (int number = 1; number <= kResidueCount; ++number) {
      // Every row whose code equals the analysed text adds its own note; when none matches, no
      // residue note is written.
      if (residue_row(number).code != ws.analysed_text) continue;
      notes.push_back("residue: " + std::string(residue_row(number).name) +
                      ", as a free amino acid");
    }
  }
  // Only a protein run names its chain settings; a free amino acid's line names the set alone.
  notes.push_back(protein ? settings_line(ws.run_set_name, ws.run_chain)
                          : settings_line(ws.run_set_name));
  // A missing pHi is written as "none" instead of being left out.
  notes.push_back("pHi: " + (ws.phi ? three_decimals(*ws.phi) : std::string("none")));
  if (protein) {
    const auto predicted = predicted_pi_of(ws);
    notes.push_back("predicted measured pI: " +
                    (predicted ? three_decimals(*predicted) : std::string("none")));
  }
  return notes;
}

}  // namespace solvane
