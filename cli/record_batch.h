// Records on their way from the reading thread to the titrating one, many at a time, so that
// the two threads meet rarely and the searches of a batch can be interleaved.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "cli/fasta_reader.h"

namespace solvane::cli {

class RecordBatch {
 public:
  static constexpr std::size_t kCapacity = 4096;

  RecordBatch();
  // Copies the record and its name.
  void add(const Record& record);
  // Points the names of the records at their copies; call once every record is added.
  void seal();
  void clear();

  bool full() const { return records_.size() == kCapacity; }
  bool empty() const { return records_.empty(); }
  const std::vector<Record>& records() const { return records_; }

  std::uint64_t bytes_read = 0;  // of all inputs together, when the batch was closed

 private:
  std::vector<Record> records_;
  std::string names_;
  std::vector<std::size_t> name_starts_;
};

// A bounded queue of batches between one reader and one titrator, which also hands used
// batches back for reuse: memory stays the same however long the input.
class BatchQueue {
 public:
  explicit BatchQueue(std::size_t depth);

  // An empty batch to fill: a used one when there is one.
  std::unique_ptr<RecordBatch> empty_batch();
  // Waits while the queue is full. False when the titrator has stopped.
  bool push(std::unique_ptr<RecordBatch> batch);
  // Waits while the queue is empty. Nothing when the reader has closed the queue and every
  // batch was taken.
  std::unique_ptr<RecordBatch> pop();
  void give_back(std::unique_ptr<RecordBatch> batch);

  // The reader has no more batches.
  void close();
  // The titrator takes no more batches.
  void stop();

 private:
  std::size_t depth_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::unique_ptr<RecordBatch>> full_;
  std::vector<std::unique_ptr<RecordBatch>> spare_;
  bool closed_ = false;
  bool stopped_ = false;
};

}  // namespace solvane::cli
