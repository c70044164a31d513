// Single free amino acids: the residue table and the constants of each residue class.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/curve.h"
#include "core/mode.h"
#include "core/pka_set.h"

namespace solvane {

struct ResidueRow {
  std::string_view name;        // three-letter name, as on the picker's button
  std::string_view code;        // one-letter code: the analysed text
  std::string_view label_file;  // becomes seq_path, so the report is named after it (UTF-8)
  Mode mode;
  int side_letter;  // letter index of the side chain's pKa; 0 when it has none
  std::array<std::string_view, 4> labels;  // species 1 to 4, most protonated first
};

inline constexpr int kResidueCount = 20;

// Rows numbered 1 to 20, as the picker's button index plus one.
const ResidueRow& residue_row(int number);

// The number of the residue whose one-letter code is `code`; 0 for any other text.
int residue_number(std::string_view code);

// The number of the residue whose one-letter code or three-letter name is `text`, in any case
// ("d", "Asp"); 0 for any other text.
int find_residue(std::string_view text);

// Where a residue class puts its species band and how far its charge axis reaches.
struct ClassConstants {
  double band_offset;
  int16_t charge_low;
  int16_t charge_high;
};

// The group of a residue's ionisable side chain; nothing for the others.
std::optional<PkaGroup> side_group(const ResidueRow& row);

// The constants of a residue mode (1 to 3).
const ClassConstants& class_constants(int mode);

// 10^-pKa; nothing when the power of ten leaves the double range (an absurd pKa).
std::optional<double> dissociation_constant(double pka);

// Why `set` cannot titrate the free amino acid of `row`: a pKa of the set lies out of range, or
// the set leaves out one of the residue's groups; nothing when it can.
std::optional<std::string> residue_refusal(const ResidueRow& row, const PkaSet& set);

// Why `set` cannot titrate a protein: a pKa of it lies out of range; nothing when it can.
std::optional<std::string> protein_refusal(const PkaSet& set);

// residue_refusal() for residue `number` (1 to 20), protein_refusal() for any other number.
std::optional<std::string> titration_refusal(const PkaSet& set, int number);

// The species model of a free residue with the values of `pka`: Ka of the C terminus, of the
// side chain when the residue has an ionisable one, and of the N terminus. Nothing when a group
// the model needs has no value or a power of ten leaves the double range.
std::optional<SpeciesConstants> residue_species(const ResidueRow& row, const PkaSet& pka);

}  // namespace solvane
