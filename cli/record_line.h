// One output line per record: name, residues, the grid pHi as the desktop program finds it, the
// net charge at the chosen pH and, on request, the pHi on the continuous curve and the predicted
// pI with its interval. The numbers are the core's (RecordTitration); this writes them.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/fasta_reader.h"
#include "core/record_titration.h"

namespace solvane::cli {

using LineSettings = RecordSettings;

// What a line says, for a titration already made elsewhere (a residue run).
struct LineValues {
  std::optional<double> phi;
  std::optional<double> charge;
  std::optional<double> phi_exact;
  std::optional<Prediction> prediction;
};

// How many decimals the numbers of a line get; nothing for all: every number then as the shortest
// text that reads back as the same double (see append_exact).
using Digits = std::optional<int>;
inline constexpr int kMostDigits = 17;

// A set the columns are titrated with, when a run compares several: each of its columns' names
// ends with "_" and the set's name ("pHi_tanford").
struct ColumnSet {
  std::string name;
  PkaSet pka;
};

class RecordLines {
 public:
  // Hears of each record the chain settings cannot apply to; its line has empty numbers.
  using Refusal = std::function<void(std::string_view name, const std::string& why)>;

  explicit RecordLines(LineSettings settings, Digits digits = std::nullopt,
                       Refusal on_refused = {});
  // Columns for each of `sets` in turn, which take the place of `settings.pka`; the predicted pI,
  // which depends on no set, once.
  RecordLines(LineSettings settings, std::vector<ColumnSet> sets, Digits digits,
              Refusal on_refused = {});

  void append_header(std::string& out) const;
  // Titrates the record and appends its line; a body without residue letters gets empty
  // numbers. Returns why the chain settings do not apply to the record, when they do not.
  std::optional<std::string> append(std::string& out, const Record& record);
  // The same for many records, faster than one by one.
  void append(std::string& out, const std::vector<Record>& records);
  void append(std::string& out, std::string_view name, std::uint64_t length,
              const LineValues& values) const;
  // The same with the values of each set, in the sets' order.
  void append(std::string& out, std::string_view name, std::uint64_t length,
              std::span<const LineValues> values) const;

  // The reader counts what the lines need of each record (see RecordTitration::prepare).
  void prepare(FastaReader& reader) const { titrations_[0].prepare(reader); }
  const LineSettings& settings() const { return titrations_[0].settings(); }
  std::uint64_t extrapolated() const { return titrations_[0].extrapolated(); }
  std::size_t set_count() const { return titrations_.size(); }

 private:
  // The line of record `i` of the last titrated batch.
  void append_values(std::string& out, const Record& record, std::size_t i);
  void append_phi(std::string& out, const RecordValues& values) const;
  // A column's name, once for each set.
  void append_heading(std::string& out, std::string_view heading) const;
  // Any number of the line: to the decimals asked for, or in full.
  void append_value(std::string& out, double x) const;
  void append_prediction(std::string& out, const std::optional<Prediction>& prediction,
                         const std::optional<PiInterval>& interval) const;

  std::vector<RecordTitration> titrations_;  // one for each set
  std::vector<std::string> suffixes_;        // of the columns' names, by set; none for one set
  Digits digits_;
  Refusal on_refused_;
  // The text of every midpoint the scan can give, made once: most lines copy one.
  std::array<std::string, kCurvePoints> phi_texts_;
  // Of a batch, by set, kept from one batch to the next.
  std::vector<std::vector<RecordValues>> values_;
};

}  // namespace solvane::cli
