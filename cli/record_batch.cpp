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

BatchQueue::BatchQueue(std::size_t depth) : depth_(depth) {}

std::unique_ptr<RecordBatch> BatchQueue::empty_batch() {
  std::unique_lock lock(mutex_);
  if (spare_.empty()) return std::make_unique<RecordBatch>();
  auto batch = std::move(spare_.back());
  spare_.pop_back();
  batch->clear();
  return batch;
}

bool BatchQueue::push(std::unique_ptr<RecordBatch> batch) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return stopped_ || full_.size() < depth_; });
  if (stopped_) return false;
  full_.push_back(std::move(batch));
  changed_.notify_all();
  return true;
}

std::unique_ptr<RecordBatch> BatchQueue::pop() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return closed_ || !full_.empty(); });
  if (full_.empty()) return nullptr;
  auto batch = std::move(full_.front());
  full_.pop_front();
  changed_.notify_all();
  return batch;
}

void BatchQueue::give_back(std::unique_ptr<RecordBatch> batch) {
  std::unique_lock lock(mutex_);
  spare_.push_back(std::move(batch));
}

void BatchQueue::close() {
  std::unique_lock lock(mutex_);
  closed_ = true;
  changed_.notify_all();
}

void BatchQueue::stop() {
  std::unique_lock lock(mutex_);
  stopped_ = true;
  changed_.notify_all();
}

}  // namespace solvane::cli
