// The fitted models of the predicted pI, as read from their files: the protein model, the
// peptide model, whether each ships, the calibration of each side's interval, and the length
// where one side hands over to the other. Read once, then shared; nothing changes them.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "core/pka_set.h"

namespace solvane {

// A model file's "name value" lines; "#" lines and blank lines say nothing. Throws
// std::runtime_error naming the line that is not a name and a number.
std::map<std::string, double> model_values(std::string_view file_text);

// The titration of refitted pKa values in which each side chain among the first
// `leading_residues` residues counts `leading_weight` instead of one. Many measured proteins
// have lost a signal or pro-peptide at that end, which their sequences still hold.
struct ProteinModel {
  int leading_residues = 0;
  double leading_weight = 1;
  PkaSet pka;
};

// Charged neighbours whose presence shifts a group's pKa; Cys and Tyr are rarely charged near a
// peptide's pI and shift nothing.
enum NeighbourKind : int { NEIGHBOUR_ACID, NEIGHBOUR_BASE, NEIGHBOUR_HIS, NOT_A_NEIGHBOUR };
inline constexpr int kNeighbourKinds = 3;
// Neighbours count up to this many residues away; 0 is the same residue (a terminus and the side
// chain of the residue that carries it).
inline constexpr int kNeighbourReach = 3;
// A side chain this close to either end is shifted by its place (0: on the end residue).
inline constexpr int kEndPlaces = 3;
// The peptides the model was fitted on had 5 residues at least: shorter ones take the length
// term of 5.
inline constexpr int kShortestFittedLength = 5;
// The letters of the twenty amino acids, in the order of the terminal-residue shifts.
inline constexpr std::string_view kAminoAcids = "ACDEFGHIKLMNPQRSTVWY";

// Every titrating group of a peptide titrates at its own pKa: its group's, shifted by its charged
// neighbours, by the residue that ends the chain for a terminus, by its place near an end for a
// side chain, and by the inverse of the peptide's length.
struct PeptideModel {
  PkaSet pka;  // every group has a value
  // [group is an acid][neighbour kind][residues away]
  std::array<std::array<std::array<double, kNeighbourReach + 1>, kNeighbourKinds>, 2> neighbour{};
  std::array<double, 20> n_terminal_residue{};  // by kAminoAcids
  std::array<double, 20> c_terminal_residue{};
  std::array<std::array<double, kEndPlaces>, kPkaGroups> from_n_end{};  // side chains only
  std::array<std::array<double, kEndPlaces>, kPkaGroups> from_c_end{};
  std::array<double, kPkaGroups> per_inverse_length{};
};

// Shares 0.01, 0.02, ..., 0.99: the calibrated quantiles of |measured - predicted| / s, where
// s = max(scale_constant + scale_per_inverse_root_buffering / sqrt(buffering), scale_floor).
inline constexpr int kCalibratedShares = 99;
struct IntervalCalibration {
  double scale_constant = 0;
  double scale_per_inverse_root_buffering = 0;
  double scale_floor = 0;
  std::array<double, kCalibratedShares> quantile{};
};

// The set each model had to beat on the records held out of its fit to ship, fixed before the
// fit. A side whose model did not beat it gives that set's exact pI instead.
inline constexpr std::string_view kPeptideReferenceSet = "ipc2_peptide";
inline constexpr std::string_view kProteinReferenceSet = "ipc2_protein";

// Each side's interval is calibrated on the errors of what that side gives.
struct PredictionModels {
  ProteinModel protein;
  PeptideModel peptide;
  bool protein_model_ships = true;
  bool peptide_model_ships = true;
  IntervalCalibration protein_interval;
  IntervalCalibration peptide_interval;
  std::int64_t protein_from_residues = 0;
};

// The models as built into the program from bench/accuracy's files.
const PredictionModels& prediction_models();

// Each group's name in the model files, by PkaGroup: "nterm", "his", ...
std::string_view model_group_name(PkaGroup group);

// Whether a group is an acid, which loses a charge as the pH rises, or a base.
bool is_acid_group(PkaGroup group);

}  // namespace solvane
