/*
 * Collects up to kCapacity records, copying each name and letter run end to end into two shared
 * strings and noting where each one starts. seal() then points each record at its own slice; this
 * can only follow the last add, because appending may move the strings' storage.
 */
#include "cli/record_batch.h"

namespace solvane::cli {

RecordBatch::RecordBatch() {
  records_.reserve(kCapacity);
  name_starts_.reserve(kCapacity);
  letter_starts_.reserve(kCapacity);
}

void RecordBatch::add(const Record& record) {
  name_starts_.push_back(names_.size());
  names_.append(record.name);
  letter_starts_.push_back(letters_.size());
  letters_.append(record.letters);
  records_.push_back(record);
}

void RecordBatch::seal() {
  const std::string_view names = names_;
  const std::string_view letters = letters_;
  for (std::size_t i = 0; i < records_.size(); ++i) {
    const bool last = i + 1 == records_.size();
    const std::size_t name_end = last ? names.size() : name_starts_[i + 1];
    records_[i].name = names.substr(name_starts_[i], name_end - name_starts_[i]);
    const std::size_t letters_end = last ? letters.size() : letter_starts_[i + 1];
    records_[i].letters = letters.substr(letter_starts_[i], letters_end - letter_starts_[i]);
  }
}

void RecordBatch::clear() {
  records_.clear();
  names_.clear();
  name_starts_.clear();
  letters_.clear();
  letter_starts_.clear();
  // bytes_read is reset along with the rest, so a reused batch carries no old count.
  bytes_read = 0;
}

}  // namespace solvane::cli
