// A bounded queue between two threads that also hands used items back for reuse, so memory
// stays the same however long the input.
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

namespace solvane::cli {

template <typename T>
class HandOff {
 public:
  explicit HandOff(std::size_t depth) : depth_(depth) {}

  // An item to fill: a used one when there is one, otherwise a new one.
  std::unique_ptr<T> spare() {
    std::unique_lock lock(mutex_);
    if (spares_.empty()) return std::make_unique<T>();
    auto item = std::move(spares_.back());
    spares_.pop_back();
    return item;
  }

  // Waits while the queue is full. False when the taker has stopped.
  bool push(std::unique_ptr<T> item) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return stopped_ || queued_.size() < depth_; });
    if (stopped_) return false;
    queued_.push_back(std::move(item));
    changed_.notify_all();
    return true;
  }

  // Waits while the queue is empty. Nothing once the giver has closed the queue and every item
  // was taken, or once the taker has stopped.
  std::unique_ptr<T> pop() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return closed_ || stopped_ || !queued_.empty(); });
    if (stopped_ || queued_.empty()) return nullptr;
    auto item = std::move(queued_.front());
    queued_.pop_front();
    changed_.notify_all();
    return item;
  }

  void give_back(std::unique_ptr<T> item) {
    std::unique_lock lock(mutex_);
    spares_.push_back(std::move(item));
  }

  // The giver has no more items.
  void close() {
    std::unique_lock lock(mutex_);
    closed_ = true;
    changed_.notify_all();
  }

  // The taker takes no more items.
  void stop() {
    std::unique_lock lock(mutex_);
    stopped_ = true;
    changed_.notify_all();
  }

 private:
  std::size_t depth_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::unique_ptr<T>> queued_;
  std::vector<std::unique_ptr<T>> spares_;
  bool closed_ = false;
  bool stopped_ = false;
};

}  // namespace solvane::cli
