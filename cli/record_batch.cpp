#include "cli/record_batch.h"

namespace solvane::cli {

RecordBatch::RecordBatch() {
  records_.reserve(kCapacity);
  name_starts_.reserve(kCapacity);
}

void RecordBatch::add(const Record& record) {
  name_starts_.push_back(names_.size());
  names_.append(record.name);
  records_.push_back(record);
}

void RecordBatch::seal() {
  const std::string_view names = names_;
  for (std::size_t i = 0; i < records_.size(); ++i) {
    const std::size_t end = i + 1 < records_.size() ? name_starts_[i + 1] : names.size();
    records_[i].name = names.substr(name_starts_[i], end - name_starts_[i]);
  }
}

void RecordBatch::clear() {
  records_.clear();
  names_.clear();
  name_starts_.clear();
  bytes_read = 0;
}

}  // namespace solvane::cli
