// A one-line progress bar on standard error, for long runs watched from a terminal.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace solvane::cli {

struct ProgressState {
  std::uint64_t records = 0;
  std::uint64_t bytes = 0;
  std::uint64_t total_bytes = 0;  // 0 when the size is not known in advance (a pipe)
  double seconds = 0;
};

// The line as drawn: a bar and the share done when the size is known, then the records done,
// the speed and the time left.
std::string progress_line(const ProgressState& state);

class Progress {
 public:
  // Inputs smaller than this finish before a bar would be worth reading.
  static constexpr std::uint64_t kWorthShowing = 4 * 1024 * 1024;

  // Draws only when `enabled` (standard error is a terminal and --quiet is absent) and the input
  // turns out to be larger than kWorthShowing.
  Progress(bool enabled, std::uint64_t total_bytes);
  ~Progress();
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;

  void records_done(std::uint64_t count) { state_.records += count; }
  void bytes_read(std::uint64_t bytes_of_all_inputs);

 private:
  void draw();

  bool enabled_;
  bool drawn_ = false;
  ProgressState state_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point last_draw_{};
};

}  // namespace solvane::cli
