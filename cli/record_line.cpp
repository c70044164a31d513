#include "cli/record_line.h"

#include <algorithm>

#include "core/curve_table.h"
#include "core/exact_phi.h"
#include "core/plain_numbers.h"
#include "core/predicted_pi.h"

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

void prepare(FastaReader& reader, const LineSettings& settings) {
  if (!settings.predicted) return;
  reader.count_leading_residues();
  if (settings.model == PiModel::Protein) return;
  const bool every_record = settings.model == PiModel::Peptide;
  reader.keep_letters(every_record ? UINT64_MAX
                                   : static_cast<std::uint64_t>(protein_from_residues()));
}

RecordLines::RecordLines(LineSettings settings, Refusal on_refused)
    : settings_(std::move(settings)), on_refused_(std::move(on_refused)), grid_(settings_.pka) {
  for (int i = 1; i < kCurvePoints; ++i) {
    append_exact(phi_texts_[i], crossing_ph(i));
  }
}

void RecordLines::append_header(std::string& out) const {
  out.append(kHeader).append(grid_label(settings_.ph_point));
  if (settings_.exact) out.append(kExactHeader);
  if (settings_.predicted) out.append(kPredictedHeader);
  if (settings_.interval) out.append(kIntervalHeader);
  out.push_back('\n');
}

const GridPhi& RecordLines::grid(const Termini& ends) {
  if (!settings_.pka.has_terminal_rules()) return grid_;
  // A terminus the set leaves out is a key of its own, whatever pKa a rule may give.
  const TerminalPka key{chain_pka(settings_.pka, GROUP_NTERM, ends),
                        chain_pka(settings_.pka, GROUP_CTERM, ends)};
  if (key == TerminalPka{settings_.pka.pka[GROUP_NTERM], settings_.pka.pka[GROUP_CTERM]}) {
    return grid_;
  }
  auto& found = grids_by_ends_[key];
  if (!found) found = std::make_unique<GridPhi>(settings_.pka, ends);
  return *found;
}

std::optional<std::string> RecordLines::refusal(const Record& record) {
  const ChainSettings& chain = settings_.chain;
  if (chain.disulfides == 0 && chain.modified_lys == 0) return std::nullopt;
  auto why = chain_fit_error(chain, static_cast<int64_t>(record.count_of(GROUP_CYS)),
                             static_cast<int64_t>(record.count_of(GROUP_LYS)));
  if (why && on_refused_) on_refused_(record.name, *why);
  return why;
}

std::optional<std::string> RecordLines::append(std::string& out, const Record& record) {
  if (auto why = refusal(record)) {
    append(out, record.name, record.residues, LineValues{});
    return why;
  }
  const GridPhi& grid = this->grid(record.ends);
  const ChargeTerms terms = grid.terms(record.counts(settings_.chain));
  append_titrated(out, record, grid, terms, grid.last_crossing(terms));
  return std::nullopt;
}

void RecordLines::append(std::string& out, const std::vector<Record>& records) {
  // Ends that choose their own tables, or records refused one by one, take the slower way.
  const bool one_by_one = settings_.pka.has_terminal_rules() || settings_.chain.disulfides != 0 ||
                          settings_.chain.modified_lys != 0;
  for (std::size_t first = 0; first < records.size(); first += kSlice) {
    const std::size_t count = std::min(kSlice, records.size() - first);
    if (one_by_one) {
      for (std::size_t i = 0; i < count; ++i) append(out, records[first + i]);
    } else {
      append_slice(out, &records[first], count);
    }
  }
}

void RecordLines::append_slice(std::string& out, const Record* records, std::size_t count) {
  // The terms keep their Ka from one slice to the next: only the counts change.
  terms_.resize(count, grid_.terms(GroupCounts{}));
  crossings_.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    records[i].write_counts(counts_, settings_.chain);
    set_counts(terms_[i], counts_);
  }
  grid_.last_crossings(terms_.data(), count, crossings_.data());
  for (std::size_t i = 0; i < count; ++i) {
    append_titrated(out, records[i], grid_, terms_[i], crossings_[i]);
  }
}

void RecordLines::append_titrated(std::string& out, const Record& record, const GridPhi& grid,
                                  const ChargeTerms& terms, Crossing crossing) {
  if (record.length == 0) {
    append(out, record.name, 0, LineValues{});
    return;
  }
  append_start(out, record.name, record.residues);
  if (crossing >= 0) {
    out.append(phi_texts_[crossing]);
  } else {
    append_exact(out, crossing_ph(crossing));
  }
  out.push_back('\t');
  append_exact(out, grid.charge_at(terms, settings_.ph_point));
  if (settings_.exact) {
    out.push_back('\t');
    if (const auto root = exact_phi(terms, crossing)) append_ph(out, *root);
  }
  if (settings_.predicted) append_prediction(out, prediction_of(record));
  out.push_back('\n');
}

std::optional<Prediction> RecordLines::prediction_of(const Record& record) {
  const std::optional<Prediction> prediction = predict_pi(record.content(), settings_.model);
  const bool short_peptide = static_cast<std::int64_t>(record.residues) < kShortestFittedPeptide;
  if (prediction && prediction->model == PiModel::Peptide && short_peptide) ++extrapolated_;
  return prediction;
}

// The predicted pI and, when asked for, the bounds of its interval; empty fields without one.
void RecordLines::append_prediction(std::string& out,
                                    const std::optional<Prediction>& prediction) const {
  out.push_back('\t');
  if (prediction) append_ph(out, prediction->pi);
  if (!settings_.interval) return;
  const std::optional<PiInterval> interval =
      prediction ? predicted_interval(*prediction, *settings_.interval) : std::nullopt;
  out.push_back('\t');
  if (interval) append_ph(out, interval->low);
  out.push_back('\t');
  if (interval) append_ph(out, interval->high);
}

void RecordLines::append(std::string& out, std::string_view name, std::uint64_t length,
                         const LineValues& values) const {
  append_start(out, name, length);
  if (values.phi) append_exact(out, *values.phi);
  out.push_back('\t');
  if (values.charge) append_exact(out, *values.charge);
  if (settings_.exact) {
    out.push_back('\t');
    if (values.phi_exact) append_ph(out, *values.phi_exact);
  }
  if (settings_.predicted) append_prediction(out, values.prediction);
  out.push_back('\n');
}

}  // namespace solvane::cli
