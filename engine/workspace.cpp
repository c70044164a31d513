/*
 * Maps pKa groups onto the workspace's two terminal fields and its letter-indexed side-chain
 * table, and copies a finished run's composition, curve, pHi and region into the fields the
 * windows read. pka_set_of and install_pka_set convert between those fields and a PkaSet; a group
 * the set leaves out is only flagged in pka_left_out, and its old value stays. store_result reads
 * the run's fields through store_composition and store_titration before it moves the run into the
 * workspace.
 */
#include "engine/workspace.h"

#include <algorithm>

#include "core/pka_table.h"
#include "core/predicted_pi.h"

namespace solvane {

namespace {

// W deduces as Workspace or const Workspace, so both pka_of overloads share one lookup and get a
// writable or read-only reference. Every group other than the two termini goes through
// kGroupLetter to a slot of pka.
template <class W>
auto& pka_field(W& ws, int group) {
  if (group == GROUP_NTERM) return ws.pka_nterm;
  if (group == GROUP_CTERM) return ws.pka_cterm;
  return ws.pka[kGroupLetter[group]];
}

}  // namespace

double& pka_of(Workspace& ws, int group) {
  return pka_field(ws, group);
}

double pka_of(const Workspace& ws, int group) {
  return pka_field(ws, group);
}

void store_composition(Workspace& ws, const Composition& counts) {
  const auto letters = static_cast<std::ptrdiff_t>(kAlphabet.size());
  // Copies only entries 1 to kAlphabet.size(); entry 0 and any entry past the alphabet keep their
  // earlier values.
  std::copy(counts.begin() + 1, counts.begin() + 1 + letters, ws.composition.begin() + 1);
}

void store_titration(Workspace& ws, const TitrationCurve& curve, const std::vector<double>& phis) {
  ws.npoints = static_cast<int16_t>(curve.npoints);
  ws.ph = curve.ph;
  ws.charge = curve.charge;
  ws.fractions = curve.fractions;
  // A run with no pHi leaves phi as it was instead of clearing it.
  if (!phis.empty()) ws.phi = phis.back();
}

void store_result(Workspace& ws, std::shared_ptr<const TitrationResult> result) {
  store_composition(ws, result->request.content.composition);
  store_titration(ws, result->curve, result->phis);
  ws.region_start = result->request.start;
  ws.region_length = result->request.content.length;
  ws.titration = std::move(result);
}

PkaSet pka_set_of(const Workspace& ws) {
  PkaSet set;
  for (int group = 0; group < kPkaGroups; ++group) {
    // A left-out group stays empty in the set, although the workspace still holds a value for it.
    if (!ws.pka_left_out[group]) set.pka[group] = pka_of(ws, group);
  }
  set.nterm_by_first = ws.nterm_by_first;
  set.cterm_by_last = ws.cterm_by_last;
  return set;
}

void install_pka_set(Workspace& ws, const PkaSet& set) {
  for (int group : {GROUP_CTERM, GROUP_NTERM, GROUP_CYS, GROUP_ASP, GROUP_GLU, GROUP_HIS, GROUP_LYS,
                    GROUP_ARG, GROUP_TYR}) {
    // An absent group keeps its old value and is only flagged as left out.
    if (set.pka[group]) pka_of(ws, group) = *set.pka[group];
    ws.pka_left_out[group] = !set.pka[group];
  }
  ws.nterm_by_first = set.nterm_by_first;
  ws.cterm_by_last = set.cterm_by_last;
}

void install_default_pka(Workspace& ws) {
  install_pka_set(ws, startup_pka_set());
}

std::optional<double> predicted_pi_of(const Workspace& ws) {
  if (!ws.titration || !ws.titration->prediction) return std::nullopt;
  return ws.titration->prediction->pi;
}

std::optional<SpeciesConstants> species_of(const Workspace& ws) {
  const int count = species_count(ws.mode);
  // Any residue mode needs ka1 and ka2, and ka3 only when it has four species. A count of 0 means
  // the mode has no species model. Otherwise ka3 is passed as 0.
  if (count == 0 || !ws.ka1 || !ws.ka2 || (count == 4 && !ws.ka3)) return std::nullopt;
  return SpeciesConstants{count, *ws.ka1, *ws.ka2, ws.ka3.value_or(0)};
}

}  // namespace solvane
