// The numbers a proteome's records get, one record after another, as the desktop program computes
// them for the same sequence, to the last bit: the grid pHi, the charge at a chosen pH, and on
// request the pHi on the continuous curve and the predicted pI with its interval. Tables are made
// once per pKa set and the records of a batch are searched together, so a proteome goes at the
// speed of reading it. solvane-titrate writes these numbers as lines; the Python module as
// columns.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/fasta_reader.h"
#include "core/grid_phi.h"
#include "core/predicted_pi.h"

namespace solvane {

// What the records are titrated with: the pKa set, the chain settings, the grid point (1..1401)
// of the charge, and whether the continuous pHi and the predicted measured pI are asked for, by
// which model (the one for each record's length when none is given) and with which interval.
struct RecordSettings {
  PkaSet pka;
  ChainSettings chain;
  int ph_point = 701;
  bool exact = false;
  bool predicted = false;
  std::optional<PiModel> model;
  std::optional<double> interval;  // the share the interval holds
};

// The settings of each set a run compares, in order: `settings` with the set's pKa, the
// predicted pI and its interval, which depend on no set, asked of the first alone.
std::vector<RecordSettings> settings_per_set(const RecordSettings& settings,
                                             std::vector<PkaSet> sets);

// What the names of each set's columns end with, by the sets' names: nothing for a single set,
// whose columns keep their names; "_" and the set's name for several ("pHi_tanford").
std::vector<std::string> column_suffixes(const std::vector<std::string>& set_names);

struct RecordValues {
  // Where the grid pHi lies (see Crossing); 0 for none, and for a record without residue letters.
  Crossing crossing = 0;
  std::optional<double> charge;  // at the chosen point
  std::optional<double> phi_exact;
  std::optional<Prediction> prediction;
  std::optional<PiInterval> interval;
  // Why the chain settings do not apply to the record; its numbers are then all empty.
  std::optional<std::string> refusal;

  std::optional<double> phi() const;
};

class RecordTitration {
 public:
  explicit RecordTitration(RecordSettings settings);

  // Asks the reader to count what the values need of each record beyond its composition: for the
  // predicted pI, its first residues, and the letters of the records the peptide model predicts.
  void prepare(FastaReader& reader) const;

  // The values of one record; a record whose body holds no residue letter gets none (see
  // residue_letter_refusal).
  RecordValues titrate(const Record& record);
  // The same for many records, faster than one by one; `values` gets one per record.
  void titrate(const std::vector<Record>& records, std::vector<RecordValues>& values);

  // The tables of chains with these ends: for a set with terminal rules, the ends choose the
  // terminal pKa.
  const GridPhi& grid(const Termini& ends);
  const RecordSettings& settings() const { return settings_; }
  // Records so short that their predicted pI is the peptide model's beyond the lengths it was
  // fitted on.
  std::uint64_t extrapolated() const { return extrapolated_; }

 private:
  // Records titrated together: enough to interleave their searches, few enough for their terms
  // to stay in the processor's nearest caches.
  static constexpr std::size_t kSlice = 256;

  std::optional<std::string> refusal(const Record& record) const;
  void titrate_slice(const Record* records, std::size_t count, RecordValues* values);
  // Searches the records of group_, whose ends all choose `grid`.
  void search_group(const Record* records, const GridPhi& grid, RecordValues* values);
  RecordValues values_of(const Record& record, const GridPhi& grid, const ChargeTerms& terms,
                         Crossing crossing);
  void predict(const Record& record, RecordValues& values);

  RecordSettings settings_;
  // Asked once: a record's ends choose its table only under a set with terminal rules.
  bool terminal_rules_;
  std::shared_ptr<const GridPhi> grid_;  // chains whose ends take the set's own terminal pKa
  // Sets with terminal rules: the tables by the two terminal pKa in use.
  using TerminalPka = std::pair<std::optional<double>, std::optional<double>>;
  std::map<TerminalPka, std::shared_ptr<const GridPhi>> grids_by_ends_;
  // Room for a slice, kept from one slice to the next: the tables of each record, the records
  // still to search, those of the group searched now and the others, and the group's terms.
  std::vector<const GridPhi*> grids_;
  std::vector<std::size_t> pending_, group_, others_;
  std::vector<ChargeTerms> terms_;
  const GridPhi* terms_grid_ = nullptr;  // whose Ka the terms hold
  std::vector<Crossing> crossings_;
  GroupCounts counts_{};
  std::uint64_t extrapolated_ = 0;
};

}  // namespace solvane
