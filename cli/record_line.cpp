/*
 * Writes the tab-separated header and one line per record, titrating each record with one
 * RecordTitration per pKa set. Lines for titrated records go through append_values, which reads
 * values_ as filled by the last titration, one vector per set. Lines from values made elsewhere go
 * through the span overload. The pHi, charge and exact pHi columns repeat side by side for each
 * set, while the predicted pI and its interval come once, from the first set.
 */
#include "cli/record_line.h"

#include "core/curve_table.h"
#include "core/plain_numbers.h"

namespace solvane::cli {
namespace {

constexpr std::string_view kNameHeader = "name\tlength";
constexpr std::string_view kPhiHeader = "\tpHi";
constexpr std::string_view kChargeHeader = "\tcharge_pH";
constexpr std::string_view kExactHeader = "\tpHi_exact";
constexpr std::string_view kPredictedHeader = "\tpI_predicted";
constexpr std::string_view kIntervalHeader = "\tpI_low\tpI_high";

void append_start(std::string& out, std::string_view name, std::uint64_t length) {
  out.append(name);
  out.push_back('\t');
  append_count(out, length);
  out.push_back('\t');
}

}  // namespace

RecordLines::RecordLines(LineSettings settings, Digits digits, Refusal on_refused)
    : digits_(digits), on_refused_(std::move(on_refused)), values_(1) {
  titrations_.emplace_back(std::move(settings));
  // One empty suffix, so append_heading writes each heading once and unchanged.
  suffixes_.emplace_back();
  // The body runs after digits_ is set, so these texts take the same decimals as every other
  // number.
  for (int i = 1; i < kCurvePoints; ++i) append_value(phi_texts_[i], crossing_ph(i));
}

RecordLines::RecordLines(LineSettings settings, std::vector<ColumnSet> sets, Digits digits,
                         Refusal on_refused)
    : digits_(digits), on_refused_(std::move(on_refused)), values_(sets.size()) {
  std::vector<PkaSet> values;
  std::vector<std::string> names;
  for (ColumnSet& set : sets) {
    values.push_back(std::move(set.pka));
    names.push_back(std::move(set.name));
  }
  // column_suffixes gives one suffix per set, such as "_tanford", so each heading repeats once per
  // set.
  suffixes_ = column_suffixes(names);
  for (LineSettings& of_set : settings_per_set(settings, std::move(values))) {
    titrations_.emplace_back(std::move(of_set));
  }
  for (int i = 1; i < kCurvePoints; ++i) append_value(phi_texts_[i], crossing_ph(i));
}

void RecordLines::append_value(std::string& out, double x) const {
  if (digits_) return append_fixed(out, x, *digits_);
  append_exact(out, x);
}

void RecordLines::append_heading(std::string& out, std::string_view heading) const {
  for (const std::string& suffix : suffixes_) out.append(heading).append(suffix);
}

void RecordLines::append_header(std::string& out) const {
  out.append(kNameHeader);
  append_heading(out, kPhiHeader);
  append_heading(out, std::string(kChargeHeader) + grid_label(settings().ph_point));
  if (settings().exact) append_heading(out, kExactHeader);
  if (settings().predicted) out.append(kPredictedHeader);
  if (settings().interval) out.append(kIntervalHeader);
  out.push_back('\n');
}

std::optional<std::string> RecordLines::append(std::string& out, const Record& record) {
  for (std::size_t k = 0; k < titrations_.size(); ++k) {
    // assign(1, ...) leaves values_[k] holding only this record at index 0, which append_values
    // then reads.
    values_[k].assign(1, titrations_[k].titrate(record));
  }
  append_values(out, record, 0);
  return values_[0][0].refusal;
}

void RecordLines::append(std::string& out, const std::vector<Record>& records) {
  // Each set titrates the whole batch into its own vector before any line is written, so record
  // i's values for every set sit at index i of each vector.
  for (std::size_t k = 0; k < titrations_.size(); ++k) titrations_[k].titrate(records, values_[k]);
  for (std::size_t i = 0; i < records.size(); ++i) append_values(out, records[i], i);
}

void RecordLines::append_phi(std::string& out, const RecordValues& values) const {
  // A negative crossing has no prepared text and is formatted each time.
  if (values.crossing >= 0) {
    out.append(phi_texts_[values.crossing]);
  } else {
    append_value(out, crossing_ph(values.crossing));
  }
}

void RecordLines::append_values(std::string& out, const Record& record, std::size_t i) {
  // A refusal and a body without residue letters are the chain's, whatever the set.
  const RecordValues& first = values_[0][i];
  // The refusal and the charge check use the first set only, so when it refuses, every set's
  // columns are empty.
  if (first.refusal && on_refused_) on_refused_(record.name, *first.refusal);
  if (first.refusal || !first.charge) {
    const std::vector<LineValues> empty(titrations_.size());
    // A refused record keeps its residue count in the length column; a body with no charge gets
    // length 0.
    append(out, record.name, first.refusal ? record.residues : 0, empty);
    return;
  }
  append_start(out, record.name, record.residues);
  for (std::size_t k = 0; k < values_.size(); ++k) {
    if (k > 0) out.push_back('\t');
    append_phi(out, values_[k][i]);
  }
  for (const auto& values : values_) {
    out.push_back('\t');
    append_value(out, *values[i].charge);
  }
  if (settings().exact) {
    for (const auto& values : values_) {
      out.push_back('\t');
      // A missing exact pHi still gets its tab, so the columns stay aligned.
      if (values[i].phi_exact) append_value(out, *values[i].phi_exact);
    }
  }
  // The prediction is the first set's, and its interval is passed as the titration computed it.
  if (settings().predicted) append_prediction(out, first.prediction, first.interval);
  out.push_back('\n');
}

// The predicted pI and, when asked for, the bounds of its interval; empty fields without one.
void RecordLines::append_prediction(std::string& out, const std::optional<Prediction>& prediction,
                                    const std::optional<PiInterval>& interval) const {
  out.push_back('\t');
  if (prediction) append_value(out, prediction->pi);
  if (!settings().interval) return;
  out.push_back('\t');
  if (interval) append_value(out, interval->low);
  out.push_back('\t');
  if (interval) append_value(out, interval->high);
}

void RecordLines::append(std::string& out, std::string_view name, std::uint64_t length,
                         const LineValues& values) const {
  append(out, name, length, std::span(&values, 1));
}

void RecordLines::append(std::string& out, std::string_view name, std::uint64_t length,
                         std::span<const LineValues> values) const {
  append_start(out, name, length);
  for (std::size_t k = 0; k < values.size(); ++k) {
    if (k > 0) out.push_back('\t');
    // A missing value leaves an empty field between tabs rather than dropping the column.
    if (values[k].phi) append_value(out, *values[k].phi);
  }
  for (const LineValues& v : values) {
    out.push_back('\t');
    if (v.charge) append_value(out, *v.charge);
  }
  if (settings().exact) {
    for (const LineValues& v : values) {
      out.push_back('\t');
      if (v.phi_exact) append_value(out, *v.phi_exact);
    }
  }
  if (settings().predicted) {
    const LineValues& first = values[0];
    // Here the interval is derived from the prediction and the settings, and only when both are
    // present; otherwise its fields are written empty.
    const std::optional<PiInterval> interval =
        first.prediction && settings().interval
            ? predicted_interval(*first.prediction, *settings().interval)
            : std::nullopt;
    append_prediction(out, first.prediction, interval);
  }
  out.push_back('\n');
}

}  // namespace solvane::cli
