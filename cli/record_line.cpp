#include "cli/record_line.h"

#include <algorithm>

#include "core/curve_table.h"
#include "core/plain_numbers.h"

namespace solvane::cli {
namespace {

constexpr std::string_view kHeader = "name\tlength\tpHi\tcharge_pH";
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
    : titration_(std::move(settings)), digits_(digits), on_refused_(std::move(on_refused)) {
  for (int i = 1; i < kCurvePoints; ++i) append_value(phi_texts_[i], crossing_ph(i));
}

void RecordLines::append_value(std::string& out, double x) const {
  if (digits_) return append_fixed(out, x, *digits_);
  append_exact(out, x);
}

// More decimals than a root is known to would only print noise.
void RecordLines::append_root(std::string& out, double x) const {
  if (digits_) return append_fixed(out, x, std::min(*digits_, kRootDecimals));
  append_ph(out, x);
}

void RecordLines::append_header(std::string& out) const {
  out.append(kHeader).append(grid_label(settings().ph_point));
  if (settings().exact) out.append(kExactHeader);
  if (settings().predicted) out.append(kPredictedHeader);
  if (settings().interval) out.append(kIntervalHeader);
  out.push_back('\n');
}

std::optional<std::string> RecordLines::append(std::string& out, const Record& record) {
  const RecordValues values = titration_.titrate(record);
  append_values(out, record, values);
  return values.refusal;
}

void RecordLines::append(std::string& out, const std::vector<Record>& records) {
  titration_.titrate(records, values_);
  for (std::size_t i = 0; i < records.size(); ++i) append_values(out, records[i], values_[i]);
}

void RecordLines::append_values(std::string& out, const Record& record,
                                const RecordValues& values) {
  if (values.refusal && on_refused_) on_refused_(record.name, *values.refusal);
  if (values.refusal || !values.charge) {
    append(out, record.name, values.refusal ? record.residues : 0, LineValues{});
    return;
  }
  append_start(out, record.name, record.residues);
  if (values.crossing >= 0) {
    out.append(phi_texts_[values.crossing]);
  } else {
    append_value(out, crossing_ph(values.crossing));
  }
  out.push_back('\t');
  append_value(out, *values.charge);
  if (settings().exact) {
    out.push_back('\t');
    if (values.phi_exact) append_root(out, *values.phi_exact);
  }
  if (settings().predicted) append_prediction(out, values.prediction, values.interval);
  out.push_back('\n');
}

// The predicted pI and, when asked for, the bounds of its interval; empty fields without one.
void RecordLines::append_prediction(std::string& out, const std::optional<Prediction>& prediction,
                                    const std::optional<PiInterval>& interval) const {
  out.push_back('\t');
  if (prediction) append_root(out, prediction->pi);
  if (!settings().interval) return;
  out.push_back('\t');
  if (interval) append_root(out, interval->low);
  out.push_back('\t');
  if (interval) append_root(out, interval->high);
}

void RecordLines::append(std::string& out, std::string_view name, std::uint64_t length,
                         const LineValues& values) const {
  append_start(out, name, length);
  if (values.phi) append_value(out, *values.phi);
  out.push_back('\t');
  if (values.charge) append_value(out, *values.charge);
  if (settings().exact) {
    out.push_back('\t');
    if (values.phi_exact) append_root(out, *values.phi_exact);
  }
  if (settings().predicted) {
    const std::optional<PiInterval> interval =
        values.prediction && settings().interval
            ? predicted_interval(*values.prediction, *settings().interval)
            : std::nullopt;
    append_prediction(out, values.prediction, interval);
  }
  out.push_back('\n');
}

}  // namespace solvane::cli
