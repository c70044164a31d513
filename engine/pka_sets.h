// The nine pKa values as the pKa dialog lists them, and the two built-in sets.
#pragma once

#include <array>

#include "engine/workspace.h"

namespace solvane {

// The groups in the order of the dialog's fields.
enum PkaGroup : int {
  GROUP_NTERM,
  GROUP_HIS,
  GROUP_ARG,
  GROUP_LYS,
  GROUP_CTERM,
  GROUP_ASP,
  GROUP_GLU,
  GROUP_TYR,
  GROUP_CYS,
};
inline constexpr int kPkaGroups = 9;

using PkaSet = std::array<double, kPkaGroups>;  // indexed by PkaGroup

inline constexpr PkaSet kTanford = {8.0, 6.2, 12.0, 10.4, 3.5, 4.5, 4.6, 9.7, 9.3};
inline constexpr PkaSet kLehninger = {9.69, 6.0, 12.48, 10.53, 2.2, 3.8, 4.25, 10.07, 8.33};

// Letter index of each group's side chain; 0 for the two termini.
inline constexpr std::array<int, kPkaGroups> kGroupLetter = {
    0, LETTER_H, LETTER_R, LETTER_K, 0, LETTER_D, LETTER_E, LETTER_Y, LETTER_C};

// Where the workspace keeps a group's pKa.
inline double& pka_of(Workspace& ws, int group) {
  if (group == GROUP_NTERM) return ws.pka_nterm;
  if (group == GROUP_CTERM) return ws.pka_cterm;
  return ws.pka[kGroupLetter[group]];
}

// Stores the Lehninger set the way its button does: termini first, then the side chains in
// letter order.
inline void install_lehninger(Workspace& ws) {
  for (int group : {GROUP_CTERM, GROUP_NTERM, GROUP_CYS, GROUP_ASP, GROUP_GLU, GROUP_HIS, GROUP_LYS,
                    GROUP_ARG, GROUP_TYR}) {
    pka_of(ws, group) = kLehninger[group];
  }
}

}  // namespace solvane
