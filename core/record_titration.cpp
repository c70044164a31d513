/*
 * Titrates FASTA records for one pKa set. RecordTitration picks a GridPhi table by each record's
 * ends, builds ChargeTerms from the record's counts under the chain settings, and finds the last
 * crossing. From that it fills RecordValues: the charge at a pH, and optionally the exact pHi and
 * a predicted pI with its interval. Batches are cut into slices of kSlice. Records refused by the
 * chain settings are set aside, and the rest are grouped by table and searched together. The
 * member vectors are scratch, reused from slice to slice, and extrapolated_ counts across every
 * record titrated.
 */
#include "core/record_titration.h"

#include <algorithm>

#include "core/exact_phi.h"

namespace solvane {

// Only the first set predicts and keeps the interval share, so prediction results come from one
// set alone.
std::vector<RecordSettings> settings_per_set(const RecordSettings& settings,
                                             std::vector<PkaSet> sets) {
  std::vector<RecordSettings> each;
  for (std::size_t k = 0; k < sets.size(); ++k) {
    RecordSettings& of_set = each.emplace_back(settings);
    of_set.pka = std::move(sets[k]);
    of_set.predicted = settings.predicted && k == 0;
    if (k > 0) of_set.interval.reset();
  }
  return each;
}

std::vector<std::string> column_suffixes(const std::vector<std::string>& set_names) {
  // A single set gets no suffix; several get "_" and their name each.
  if (set_names.size() == 1) return {""};
  std::vector<std::string> suffixes;
  for (const std::string& name : set_names) suffixes.push_back("_" + name);
  return suffixes;
}

std::optional<double> RecordValues::phi() const {
  // A crossing of 0 stands for none found.
  if (crossing == 0) return std::nullopt;
  return crossing_ph(crossing);
}

RecordTitration::RecordTitration(RecordSettings settings)
    : settings_(std::move(settings)),
      terminal_rules_(settings_.pka.has_terminal_rules()),
      grid_(shared_grid_phi(settings_.pka)) {}

void RecordTitration::prepare(FastaReader& reader) const {
  if (!settings_.predicted) return;
  // Leading residue counts are always kept for the protein side. A forced protein side needs no
  // letters. A forced peptide side keeps them for every record. With no forced side, the reader is
  // given protein_from_residues(), the length where model_for switches side.
  reader.count_leading_residues();
  if (settings_.model == PiModel::Protein) return;
  const bool every_record = settings_.model == PiModel::Peptide;
  reader.keep_letters(every_record ? UINT64_MAX
                                   : static_cast<std::uint64_t>(protein_from_residues()));
}

const GridPhi& RecordTitration::grid(const Termini& ends) {
  // Without terminal rules every record uses the set's one table.
  if (!terminal_rules_) return *grid_;
  // A terminus the set leaves out is a key of its own, whatever pKa a rule may give.
  const TerminalPka key{chain_pka(settings_.pka, GROUP_NTERM, ends),
                        chain_pka(settings_.pka, GROUP_CTERM, ends)};
  // Ends that give the set's own terminal pKa reuse grid_, so no extra table is built.
  if (key == TerminalPka{settings_.pka.pka[GROUP_NTERM], settings_.pka.pka[GROUP_CTERM]}) {
    return *grid_;
  }
  // Tables are cached by terminal pKa pair and built the first time a pair appears.
  auto& found = grids_by_ends_[key];
  if (!found) found = shared_grid_phi(settings_.pka, ends);
  return *found;
}

std::optional<std::string> RecordTitration::refusal(const Record& record) const {
  const ChainSettings& chain = settings_.chain;
  // With no disulfides and no modified Lys, there is nothing to refuse.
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
  // The last slice takes whatever remains, fewer than kSlice.
  for (std::size_t first = 0; first < records.size(); first += kSlice) {
    const std::size_t count = std::min(kSlice, records.size() - first);
    titrate_slice(&records[first], count, &values[first]);
  }
}

// Records refused by the chain settings get their reason alone; the others are searched
// together, a group of records for each table their ends choose.
void RecordTitration::titrate_slice(const Record* records, std::size_t count,
                                    RecordValues* values) {
  pending_.clear();
  grids_.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    if (auto why = refusal(records[i])) {
      values[i] = RecordValues{};
      values[i].refusal = std::move(why);
      continue;
    }
    grids_[i] = &grid(records[i].ends);
    pending_.push_back(i);
  }
  while (!pending_.empty()) {
    const GridPhi* const grid = grids_[pending_.front()];
    group_.clear();
    others_.clear();
    // Each pass takes the table of the first pending record and gathers every record that shares
    // it, so the loop runs once for each distinct table in the slice.
    for (const std::size_t i : pending_) (grids_[i] == grid ? group_ : others_).push_back(i);
    search_group(records, *grid, values);
    // others_ becomes the pending list, and the old pending buffer is reused as next pass's
    // others_.
    pending_.swap(others_);
  }
}

void RecordTitration::search_group(const Record* records, const GridPhi& grid,
                                   RecordValues* values) {
  const std::size_t count = group_.size();
  // The terms keep the Ka of their tables from one group to the next: most often only the counts
  // change.
  const ChargeTerms blank = grid.terms(GroupCounts{});
  // Terms kept from another table would carry its Ka, so they are dropped. resize fills only new
  // entries with blank, and every entry then gets its counts overwritten.
  if (terms_grid_ != &grid) terms_.clear();
  terms_grid_ = &grid;
  terms_.resize(count, blank);
  crossings_.resize(count);
  for (std::size_t j = 0; j < count; ++j) {
    records[group_[j]].write_counts(counts_, settings_.chain);
    set_counts(terms_[j], counts_);
  }
  // One call searches the whole group, filling crossings_ in group_ order.
  grid.last_crossings(terms_.data(), count, crossings_.data());
  for (std::size_t j = 0; j < count; ++j) {
    const std::size_t i = group_[j];
    values[i] = values_of(records[i], grid, terms_[j], crossings_[j]);
  }
}

RecordValues RecordTitration::values_of(const Record& record, const GridPhi& grid,
                                        const ChargeTerms& terms, Crossing crossing) {
  RecordValues values;
  // A record refused for its letters keeps default values: a crossing of 0, so phi() gives
  // nothing, and no charge or prediction.
  if (residue_letter_refusal(record.residues)) return values;
  values.crossing = crossing;
  values.charge = grid.charge_at(terms, settings_.ph_point);
  // The exact pHi search starts from the table's crossing.
  if (settings_.exact) values.phi_exact = exact_phi(terms, crossing);
  if (settings_.predicted) predict(record, values);
  return values;
}

void RecordTitration::predict(const Record& record, RecordValues& values) {
  values.prediction = predict_pi(record.content(), settings_.model);
  if (!values.prediction) return;
  // Peptide-side predictions for chains under kShortestFittedPeptide residues are counted as
  // extrapolations.
  const bool short_chain = static_cast<std::int64_t>(record.residues) < kShortestFittedPeptide;
  if (values.prediction->model == PiModel::Peptide && short_chain) ++extrapolated_;
  if (settings_.interval) {
    // An out-of-range share leaves the interval empty, because predicted_interval returns nothing
    // for it.
    values.interval = predicted_interval(*values.prediction, *settings_.interval);
  }
}

}  // namespace solvane
