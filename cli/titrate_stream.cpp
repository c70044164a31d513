#include "cli/titrate_stream.h"

#include <exception>
#include <memory>
#include <thread>

#include "cli/fasta_reader.h"
#include "cli/record_batch.h"

namespace solvane::cli {
namespace {

// Batches waiting between the threads: enough to ride out an uneven pace, few enough to keep
// memory small.
constexpr std::size_t kQueueDepth = 4;

// Unwinds the reading thread when the titrating one has given up.
struct Stopped {};

class Reader {
 public:
  Reader(const std::vector<StreamInput>& inputs, BatchQueue& queue)
      : inputs_(inputs), queue_(queue) {}

  // The reading thread's whole work; any failure is kept for the other thread to throw.
  void operator()() {
    try {
      batch_ = queue_.empty_batch();
      for (const StreamInput& input : inputs_) read(input);
      hand_on();
    } catch (const Stopped&) {
    } catch (...) {
      failure = std::current_exception();
    }
    queue_.close();
  }

  std::exception_ptr failure;

 private:
  void read(const StreamInput& input) {
    FastaReader reader(input.fd, input.name);
    std::uint64_t before = bytes_;
    reader.read(
        [&](const Record& record) {
          batch_->add(record);
          if (batch_->full()) hand_on();
        },
        [&](std::uint64_t so_far) { bytes_ = before + so_far; });
  }

  void hand_on() {
    if (batch_->empty()) return;
    batch_->bytes_read = bytes_;
    batch_->seal();
    if (!queue_.push(std::move(batch_))) throw Stopped{};
    batch_ = queue_.empty_batch();
  }

  const std::vector<StreamInput>& inputs_;
  BatchQueue& queue_;
  std::unique_ptr<RecordBatch> batch_;
  std::uint64_t bytes_ = 0;
};

// Joins the reading thread however the titrating one leaves, stopping it first.
class Joined {
 public:
  Joined(std::thread& thread, BatchQueue& queue) : thread_(thread), queue_(queue) {}
  ~Joined() {
    queue_.stop();
    thread_.join();
  }
  Joined(const Joined&) = delete;
  Joined& operator=(const Joined&) = delete;

 private:
  std::thread& thread_;
  BatchQueue& queue_;
};

}  // namespace

void titrate_stream(const std::vector<StreamInput>& inputs, RecordLines& lines, Output& out,
                    Progress& progress) {
  BatchQueue queue(kQueueDepth);
  Reader reader(inputs, queue);
  std::thread thread(std::ref(reader));
  {
    Joined joined(thread, queue);
    while (std::unique_ptr<RecordBatch> batch = queue.pop()) {
      lines.append(out.pending(), batch->records());
      out.written();
      progress.records_done(batch->records().size());
      progress.bytes_read(batch->bytes_read);
      queue.give_back(std::move(batch));
    }
  }
  if (reader.failure) std::rethrow_exception(reader.failure);
}

}  // namespace solvane::cli
