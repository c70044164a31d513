// One output line per record: name, body length, the grid pHi as the desktop program finds it,
// the net charge at the chosen pH and, on request, the pHi on the continuous curve.
#pragma once

#include <array>
#include <functional>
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

namespace solvane::cli {

// What a line says, for a titration already made elsewhere (a residue run).
struct LineValues {
  std::optional<double> phi;
  std::optional<double> charge;
  std::optional<double> phi_exact;
  std::optional<Prediction> prediction;
};

// What the lines are made with: the pKa set, the chain settings, the grid point (1..1401) of the
// charge column, and whether the continuous pHi and the predicted measured pI are asked for, by
// which model (the one for each record's length when none is given) and with which interval.
struct LineSettings {
  PkaSet pka;
  ChainSettings chain;
  int ph_point = 701;
  bool exact = false;
  bool predicted = false;
  std::optional<PiModel> model;
  std::optional<double> interval;  // the share the pI_low to pI_high interval holds
};

// Asks the reader to count what the lines need of each record beyond its composition: for the
// predicted pI, its first residues, and the letters of the records the peptide model predicts.
void prepare(FastaReader& reader, const LineSettings& settings);

class RecordLines {
 public:
  // Hears of each record the chain settings cannot apply to; its line has empty numbers.
  using Refusal = std::function<void(std::string_view name, const std::string& why)>;

  explicit RecordLines(LineSettings settings, Refusal on_refused = {});

  void append_header(std::string& out) const;
  // Titrates the record and appends its line; an empty body gets empty numbers. Returns why the
  // chain settings do not apply to the record, when they do not.
  std::optional<std::string> append(std::string& out, const Record& record);
  // The same for many records, faster than one by one.
  void append(std::string& out, const std::vector<Record>& records);
  void append(std::string& out, std::string_view name, std::uint64_t length,
              const LineValues& values) const;

  // The tables of chains with these ends: for a set with terminal rules, the ends choose the
  // terminal pKa.
  const GridPhi& grid(const Termini& ends);
  const LineSettings& settings() const { return settings_; }
  // Records so short that their predicted pI is the peptide model's beyond the lengths it was
  // fitted on.
  std::uint64_t extrapolated() const { return extrapolated_; }

 private:
  // Records titrated together: enough to interleave their searches, few enough for their terms
  // to stay in the processor's nearest caches.
  static constexpr std::size_t kSlice = 256;

  std::optional<std::string> refusal(const Record& record);
  void append_slice(std::string& out, const Record* records, std::size_t count);
  void append_titrated(std::string& out, const Record& record, const GridPhi& grid,
                       const ChargeTerms& terms, Crossing crossing);
  void append_prediction(std::string& out, const std::optional<Prediction>& prediction) const;
  std::optional<Prediction> prediction_of(const Record& record);

  LineSettings settings_;
  Refusal on_refused_;
  GridPhi grid_;  // chains whose ends take the set's own terminal pKa
  // Sets with terminal rules: the tables by the two terminal pKa in use.
  using TerminalPka = std::pair<std::optional<double>, std::optional<double>>;
  std::map<TerminalPka, std::unique_ptr<GridPhi>> grids_by_ends_;
  // The text of every midpoint the scan can give, made once: most lines copy one.
  std::array<std::string, kCurvePoints> phi_texts_;
  // Room for a slice, kept from one slice to the next.
  std::vector<ChargeTerms> terms_;
  std::vector<Crossing> crossings_;
  GroupCounts counts_{};
  std::uint64_t extrapolated_ = 0;
};

}  // namespace solvane::cli
