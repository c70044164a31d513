// The built-in pKa sets, in one table: the workspace's start-up values, the pKa dialog's
// presets, and the sets solvane-titrate offers by name all come from here.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/pka_set.h"

namespace solvane {

// How close a set's exact pHi comes to the measured pI of the proteins bundled with the project
// (bench/accuracy; bench/accuracy/accuracy.sh computes these figures).
// The proteins of measured pI the accuracies were measured on, as the explanations name them.
inline constexpr std::string_view kAccuracyProteins = "1,743 proteins";

struct Accuracy {
  double rmsd;               // root-mean-square deviation, pH units
  double mean_error;         // mean of predicted minus measured
  double share_within_half;  // share of proteins within 0.5 pH, 0 to 1
};

struct BuiltinPkaSet {
  std::string_view name;     // as the user names it, in any case
  std::string_view summary;  // what the set is, in a few words
  std::string_view source;   // where its values come from
  PkaSet values;
  std::optional<Accuracy> accuracy;
};

// Every built-in set, the start-up set first.
const std::vector<BuiltinPkaSet>& builtin_pka_sets();

// The set of that name, in any case; nothing when there is none.
const BuiltinPkaSet* find_builtin_pka_set(std::string_view name);

// Every built-in set in the order the pKa dialog's "Set" menu and `solvane-titrate --pka list`
// offer them: the program's own three first (the start-up set, then the dialog's Lehninger and
// Tanford presets), then the others by their accuracy on proteins, lowest RMSD first.
std::vector<const BuiltinPkaSet*> pka_sets_in_menu_order();

// A set in one line, as the menu and the list explain it: its name, what it is and its RMSD on
// proteins of measured pI, the lowest of all marked:
// "ipc2_protein — IPC 2.0, fitted to proteins — RMSD 0.83 pH on 1,743 proteins (most
// accurate)".
std::string pka_set_explanation(const BuiltinPkaSet& set);

// Whether `name` is one of the program's own three sets (the start-up set and the pKa dialog's
// Lehninger and Tanford presets), whose reports and captions name no set.
bool is_program_set(std::string_view name);

// The name of a built-in set once the user has edited a value of it: "bjellqvist (edited)".
std::string edited_set_name(std::string_view origin);
// The set an edited copy came from; a set's own name for a set that is not edited.
std::string_view origin_set_name(std::string_view name);

// The sets the program itself relies on.
const PkaSet& startup_pka_set();
const PkaSet& tanford_pka_set();
const PkaSet& lehninger_pka_set();

}  // namespace solvane
