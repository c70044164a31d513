// The program-wide record of shared state: sequence, pKa table, composition, curve.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/chain.h"
#include "core/curve.h"
#include "core/letters.h"
#include "core/mode.h"
#include "core/pka_set.h"
#include "core/region.h"
#include "core/titration.h"

namespace solvane {

struct Workspace {
  // Texts are 8-bit (Windows-1252); paths are in the file system's encoding.
  std::string report_path;
  std::string seq_path;
  // The file whose body is in `sequence`, named when a file is accepted: a protein report is
  // named after it, whatever seq_path holds since.
  std::string loaded_file;
  // The record loaded from a file that holds several: its title (8-bit, without ">") and its
  // place in the file, from 1; empty and 0 when the file was loaded whole. Each record has a
  // report of its own.
  std::string loaded_record;
  std::size_t loaded_record_number = 0;
  std::string analysed_text;
  std::string sequence;

  int16_t npoints = 0;
  // Counts are 64-bit: a region may be as long as memory allows.
  Composition composition{};

  CurveValues ph{};
  CurveValues charge{};
  // The picked residue's species at each curve point; 0 in protein mode.
  SpeciesFractions fractions{};
  std::optional<double> phi;

  // The picked residue (residue modes).
  int16_t mode = MODE_PROTEIN;
  int16_t residue_index = 0;
  std::optional<double> ka1, ka2, ka3;
  std::array<std::string, kMostSpecies> labels;  // species 1 to 4
  std::optional<double> band_offset;
  int16_t charge_low = 0;
  int16_t charge_high = 0;
  std::optional<double> side_pka;

  // The graph cursor lives here so a new graph window starts where the last one stopped.
  int16_t cursor = 0;
  std::optional<double> mark_height;
  int16_t mark_width = 0;

  double pka_nterm = 0;
  double pka_cterm = 0;
  std::array<double, kLetterSlots> pka{};  // side-chain pKa by letter index

  // What a chosen pKa set holds beyond the nine values: the groups it leaves out, by PkaGroup,
  // and its terminal pKa by terminal residue; and the name it goes by in reports and captions,
  // "custom" once the user has edited a value.
  std::array<bool, kPkaGroups> pka_left_out{};
  TerminalRule nterm_by_first{};
  TerminalRule cterm_by_last{};
  std::string pka_set_name = "default";
  // The chain's free termini, disulfide bridges and modified lysines, for protein runs.
  ChainSettings chain;
  // The last run's region in the analysed text.
  int64_t region_start = 0;
  int64_t region_length = 0;
  // The last run as a value, from which the fields above were stored: what it was computed with
  // (a change refused since, or one made and not yet run, is no part of it), its curve and its
  // predicted pI. Nothing before the first run.
  std::shared_ptr<const TitrationResult> titration;

  bool operator==(const Workspace&) const = default;
};

// Stores the counts of the 23 letters; the entries around them are never counted and stay as
// they are.
void store_composition(Workspace& ws, const Composition& counts);

// Stores a run's curve, species fractions and isoelectric points: the last point found is the
// pHi, and a run that finds none keeps the earlier one.
void store_titration(Workspace& ws, const TitrationCurve& curve, const std::vector<double>& phis);

// Stores a run into the fields the program's windows read: its composition, curve, pHi and
// region (store_composition, store_titration), and the run itself.
void store_result(Workspace& ws, std::shared_ptr<const TitrationResult> result);

// Where the workspace keeps a group's pKa.
double& pka_of(Workspace& ws, int group);
double pka_of(const Workspace& ws, int group);

// The nine pKa values the workspace holds, as a set.
PkaSet pka_set_of(const Workspace& ws);

// Stores a set's values in the order the main window's load handler uses: the C terminus, the
// N terminus, then the side chains in letter order; then the groups it leaves out (which keep
// their values) and its terminal rules.
void install_pka_set(Workspace& ws, const PkaSet& set);

// Installs the start-up pKa set.
void install_default_pka(Workspace& ws);

// The predicted measured pI of the last run's region; nothing before a run.
std::optional<double> predicted_pi_of(const Workspace& ws);

// The species model of the picked residue, when the mode is a residue mode and its constants
// are set.
std::optional<SpeciesConstants> species_of(const Workspace& ws);

}  // namespace solvane
