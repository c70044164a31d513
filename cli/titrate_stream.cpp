#include "cli/titrate_stream.h"

#include <exception>
#include <memory>
#include <thread>

#include "cli/hand_off.h"
#include "cli/options.h"
#include "cli/record_batch.h"
#include "cli/record_line.h"
#include "core/fasta_reader.h"
#include "core/line_records.h"

namespace solvane::cli {
namespace {

// Batches waiting between the threads: enough to ride out an uneven pace, few enough to keep
// memory small.
constexpr std::size_t kQueueDepth = 4;

// Unwinds the reading thread when the titrating one has given up.
struct Stopped {};

// The other thread: reads, splits and counts the records, and hands them on in batches.
class Reader {
 public:
  Reader(const std::vector<StreamInput>& inputs, HandOff<RecordBatch>& batches,
         const RecordLines& lines)
      : inputs_(inputs), batches_(batches), lines_(lines) {}

  void operator()() {
    try {
      next_batch();
      for (const StreamInput& input : inputs_) read(input);
      hand_on();
    } catch (const Stopped&) {
    } catch (...) {
      failure = std::current_exception();
    }
    batches_.close();
  }

  std::exception_ptr failure;

 private:
  void read(const StreamInput& input) {
    FastaReader reader(input.name, [this](const Record& record) { add(record); });
    lines_.prepare(reader);
    LineRecords list(reader, input.refused, kLinesOption);
    ByteReader& bytes = input.one_per_line ? static_cast<ByteReader&>(list) : reader;
    const std::uint64_t before = bytes_;
    read_whole_input(bytes, input.fd, FastaReader::kDefaultChunk,
                     [&](std::uint64_t so_far) { bytes_ = before + so_far; });
  }

  void add(const Record& record) {
    batch_->add(record);
    if (batch_->full()) hand_on();
  }

  void hand_on() {
    if (batch_->empty()) return;
    batch_->bytes_read = bytes_;
    batch_->seal();
    if (!batches_.push(std::move(batch_))) throw Stopped{};
    next_batch();
  }

  void next_batch() {
    batch_ = batches_.spare();
    batch_->clear();
  }

  const std::vector<StreamInput>& inputs_;
  HandOff<RecordBatch>& batches_;
  const RecordLines& lines_;
  std::unique_ptr<RecordBatch> batch_;
  std::uint64_t bytes_ = 0;
};

// Stops and joins the reading thread however the titrating one leaves.
class Joined {
 public:
  Joined(HandOff<RecordBatch>& batches, std::thread& thread) : batches_(batches), thread_(thread) {}
  ~Joined() {
    batches_.stop();
    thread_.join();
  }
  Joined(const Joined&) = delete;
  Joined& operator=(const Joined&) = delete;

 private:
  HandOff<RecordBatch>& batches_;
  std::thread& thread_;
};

}  // namespace

void titrate_stream(const std::vector<StreamInput>& inputs, RecordLines& lines, Output& out,
                    Progress& progress) {
  HandOff<RecordBatch> batches(kQueueDepth);
  Reader reader(inputs, batches, lines);
  std::thread reading(std::ref(reader));
  {
    Joined joined(batches, reading);
    while (std::unique_ptr<RecordBatch> batch = batches.pop()) {
      lines.append(out.pending(), batch->records());
      out.written();
      progress.records_done(batch->records().size());
      progress.bytes_read(batch->bytes_read);
      batches.give_back(std::move(batch));
    }
  }
  if (reader.failure) std::rethrow_exception(reader.failure);
}

}  // namespace solvane::cli
