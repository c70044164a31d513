// The kind of a titration: a protein, or a free amino acid of one of three classes.
#pragma once

#include <cstdint>

namespace solvane {

enum Mode : int16_t {
  MODE_PROTEIN = 0,
  MODE_ACIDIC = 1,   // Asp, Cys, Glu, Tyr: four species
  MODE_NEUTRAL = 2,  // three species
  MODE_BASIC = 3,    // Arg, His, Lys: four species
};

constexpr bool is_residue_mode(int mode) {
  return mode == MODE_ACIDIC || mode == MODE_NEUTRAL || mode == MODE_BASIC;
}

// Acidic and basic residues lose one proton more than the others: a side chain's.
constexpr bool has_four_species(int mode) {
  return mode == MODE_ACIDIC || mode == MODE_BASIC;
}

// Ionisation species of a residue run; none in protein mode.
constexpr int species_count(int mode) {
  return has_four_species(mode) ? 4 : mode == MODE_NEUTRAL ? 3 : 0;
}

}  // namespace solvane
