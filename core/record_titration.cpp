#include "core/record_titration.h"

#include <algorithm>

#include "core/exact_phi.h"

namespace solvane {

std::optional<double> RecordValues::phi() const {
  if (crossing == 0) return std::nullopt;
  return crossing_ph(crossing);
}

RecordTitration::RecordTitration(RecordSettings settings)
    : settings_(std::move(settings)), grid_(settings_.pka) {}

void RecordTitration::prepare(FastaReader& reader) const {
  if (!settings_.predicted) return;
  reader.count_leading_residues();
  if (settings_.model == PiModel::Protein) return;
  const bool every_record = settings_.model == PiModel::Peptide;
  reader.keep_letters(every_record ? UINT64_MAX
                                   : static_cast<std::uint64_t>(protein_from_residues()));
}

const GridPhi& RecordTitration::grid(const Termini& ends) {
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

std::optional<std::string> RecordTitration::refusal(const Record& record) const {
  const ChainSettings& chain = settings_.chain;
  if (chain.disulfides == 0 && chain.modified_lys == 0) return std::nullopt;
  return chain_fit_error(chain, static_cast<int64_t>(record.count_of(GROUP_CYS)),
                         static_cast<int64_t>(record.count_of(GROUP_LYS)));
}

RecordValues RecordTitration::titrate(const Record& record) {
  if (auto why = refusal(record)) {
    RecordValues refused;
    refused.refusal = std::move(why);
    return refused;
  }
  const GridPhi& grid = this->grid(record.ends);
  const ChargeTerms terms = grid.terms(record.counts(settings_.chain));
  return values_of(record, grid, terms, grid.last_crossing(terms));
}

void RecordTitration::titrate(const std::vector<Record>& records,
                              std::vector<RecordValues>& values) {
  values.resize(records.size());
  // Ends that choose their own tables, or records refused one by one, take the slower way.
  const bool one_by_one = settings_.pka.has_terminal_rules() || settings_.chain.disulfides != 0 ||
                          settings_.chain.modified_lys != 0;
  for (std::size_t first = 0; first < records.size(); first += kSlice) {
    const std::size_t count = std::min(kSlice, records.size() - first);
    if (one_by_one) {
      for (std::size_t i = 0; i < count; ++i) values[first + i] = titrate(records[first + i]);
    } else {
      titrate_slice(&records[first], count, &values[first]);
    }
  }
}

void RecordTitration::titrate_slice(const Record* records, std::size_t count,
                                    RecordValues* values) {
  // The terms keep their Ka from one slice to the next: only the counts change.
  terms_.resize(count, grid_.terms(GroupCounts{}));
  crossings_.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    records[i].write_counts(counts_, settings_.chain);
    set_counts(terms_[i], counts_);
  }
  grid_.last_crossings(terms_.data(), count, crossings_.data());
  for (std::size_t i = 0; i < count; ++i) {
    values[i] = values_of(records[i], grid_, terms_[i], crossings_[i]);
  }
}

RecordValues RecordTitration::values_of(const Record& record, const GridPhi& grid,
                                        const ChargeTerms& terms, Crossing crossing) {
  RecordValues values;
  if (record.length == 0) return values;
  values.crossing = crossing;
  values.charge = grid.charge_at(terms, settings_.ph_point);
  if (settings_.exact) values.phi_exact = exact_phi(terms, crossing);
  if (settings_.predicted) predict(record, values);
  return values;
}

void RecordTitration::predict(const Record& record, RecordValues& values) {
  values.prediction = predict_pi(record.content(), settings_.model);
  if (!values.prediction) return;
  const bool short_chain = static_cast<std::int64_t>(record.residues) < kShortestFittedPeptide;
  if (values.prediction->model == PiModel::Peptide && short_chain) ++extrapolated_;
  if (settings_.interval) {
    values.interval = predicted_interval(*values.prediction, *settings_.interval);
  }
}

}  // namespace solvane
