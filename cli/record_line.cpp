#include "cli/record_line.h"

#include <algorithm>

#include "cli/plain_numbers.h"
#include "engine/exact_phi.h"

namespace solvane::cli {
namespace {

constexpr std::string_view kHeader = "name\tlength\tpHi\tcharge_pH";
constexpr std::string_view kExactHeader = "\tpHi_exact";
constexpr int kExactDecimals = 6;

void append_start(std::string& out, std::string_view name, std::uint64_t length) {
  out.append(name);
  out.push_back('\t');
  append_count(out, length);
  out.push_back('\t');
}

}  // namespace

RecordLines::RecordLines(const PkaSet& pka, int ph_point, bool exact)
    : grid_(pka), ph_point_(ph_point), exact_(exact) {
  for (int i = 1; i < kCurvePoints; ++i) {
    append_exact(phi_texts_[i], (grid_ph(i) + grid_ph(i + 1)) / 2);
  }
}

void RecordLines::append_header(std::string& out) const {
  out.append(kHeader).append(grid_label(ph_point_));
  if (exact_) out.append(kExactHeader);
  out.push_back('\n');
}

void RecordLines::append(std::string& out, const Record& record) const {
  const ChargeTerms terms = grid_.terms(record.counts());
  append_titrated(out, record, terms, grid_.last_crossing(terms));
}

void RecordLines::append(std::string& out, const std::vector<Record>& records) {
  for (std::size_t first = 0; first < records.size(); first += kSlice) {
    append_slice(out, &records[first], std::min(kSlice, records.size() - first));
  }
}

void RecordLines::append_slice(std::string& out, const Record* records, std::size_t count) {
  // The terms keep their Ka from one slice to the next: only the counts change.
  terms_.resize(count, grid_.terms(SideChainCounts{}));
  crossings_.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    records[i].write_counts(counts_);
    set_counts(terms_[i], counts_);
  }
  grid_.last_crossings(terms_.data(), count, crossings_.data());
  for (std::size_t i = 0; i < count; ++i)
    append_titrated(out, records[i], terms_[i], crossings_[i]);
}

void RecordLines::append_titrated(std::string& out, const Record& record, const ChargeTerms& terms,
                                  int crossing) const {
  if (record.length == 0) {
    append(out, record.name, 0, LineValues{});
    return;
  }
  append_start(out, record.name, record.length);
  out.append(phi_texts_[crossing]);
  out.push_back('\t');
  append_exact(out, grid_.charge_at(terms, ph_point_));
  if (exact_) {
    out.push_back('\t');
    if (const auto root = exact_phi(terms)) append_fixed(out, *root, kExactDecimals);
  }
  out.push_back('\n');
}

void RecordLines::append(std::string& out, std::string_view name, std::uint64_t length,
                         const LineValues& values) const {
  append_start(out, name, length);
  if (values.phi) append_exact(out, *values.phi);
  out.push_back('\t');
  if (values.charge) append_exact(out, *values.charge);
  if (exact_) {
    out.push_back('\t');
    if (values.phi_exact) append_fixed(out, *values.phi_exact, kExactDecimals);
  }
  out.push_back('\n');
}

}  // namespace solvane::cli
