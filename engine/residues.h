// Single free amino acids: the residue table, the class constants and the residue run.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/engine.h"

namespace solvane {

struct ResidueRow {
  std::string_view name;        // three-letter name, as on the picker's button
  std::string_view code;        // one-letter code: the analysed text
  std::string_view label_file;  // becomes seq_path, so the report is named after it (UTF-8)
  int16_t mode;
  int side_letter;  // letter index of the side chain's pKa; 0 when it has none
  std::array<std::string_view, 4> labels;  // species 1 to 4, most protonated first
};

inline constexpr int kResidueCount = 20;

// Rows numbered 1 to 20, as the picker's button index plus one.
const ResidueRow& residue_row(int number);

// Species band place and charge axis of a residue class, then the Ka of the termini.
// False when a power of ten leaves the double range (an absurd pKa): the run cannot go on.
bool set_class_constants(Workspace& ws);

// Titrates residue `number` (1 to 20) as a free amino acid and shows its graph; any other
// number repeats the current run when there is one. A pKa too absurd to titrate gets a warning
// instead. False when nothing was titrated.
bool titrate_residue(Engine& e, int16_t number);

}  // namespace solvane
