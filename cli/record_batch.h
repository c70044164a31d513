// Records on their way from the reading thread to the titrating one, many at a time, so that
// the two threads meet rarely and the searches of a batch can be interleaved.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/fasta_reader.h"

namespace solvane::cli {

class RecordBatch {
 public:
  static constexpr std::size_t kCapacity = 4096;

  RecordBatch();
  // Copies the record, its name and its letters.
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
  std::string letters_;
  std::vector<std::size_t> letter_starts_;
};

}  // namespace solvane::cli
