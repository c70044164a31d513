/*
 * Formats and draws a one-line progress display on standard error. Progress keeps a ProgressState
 * that records_done and bytes_read update. bytes_read redraws at most every 200 ms, and only when
 * enabled and when the bytes read or the total passes kWorthShowing. Each draw overwrites the line
 * with a carriage return and an erase-to-end escape, and the destructor erases it if it was ever
 * drawn.
 */
#include "cli/progress.h"

#include <unistd.h>

#include "core/plain_numbers.h"

namespace solvane::cli {
namespace {

constexpr int kBarWidth = 24;
constexpr auto kRedrawEvery = std::chrono::milliseconds(200);
constexpr double kMegabyte = 1e6;

std::string minutes_and_seconds(double seconds) {
  // Rounds to whole seconds: 125.6 becomes 126, shown as "2:06".
  const auto whole = static_cast<std::uint64_t>(seconds + 0.5);
  std::string text;
  append_count(text, whole / 60);
  text += ':';
  text += static_cast<char>('0' + whole % 60 / 10);
  text += static_cast<char>('0' + whole % 10);
  return text;
}

void append_bar(std::string& line, double done) {
  const int filled = static_cast<int>(done * kBarWidth);
  line += '[';
  line.append(static_cast<std::size_t>(filled), '#');
  line.append(static_cast<std::size_t>(kBarWidth - filled), '.');
  line += "] ";
  append_fixed(line, 100 * done, 1);
  line += "%  ";
}

}  // namespace

std::string progress_line(const ProgressState& state) {
  std::string line;
  // A count beyond the total is drawn without the bar and without the time left.
  const bool sized = state.total_bytes > 0 && state.bytes <= state.total_bytes;
  if (sized) append_bar(line, static_cast<double>(state.bytes) / state.total_bytes);
  append_count(line, state.records);
  line += " records  ";
  const double rate = state.seconds > 0 ? state.bytes / kMegabyte / state.seconds : 0;
  append_fixed(line, rate, 1);
  line += " MB/s";
  if (sized && rate > 0) {
    // For 30 MB left at 10 MB/s this gives 3 seconds, drawn as "0:03".
    const double left = (state.total_bytes - state.bytes) / kMegabyte / rate;
    line += "  " + minutes_and_seconds(left) + " left";
  }
  return line;
}

Progress::Progress(bool enabled, std::uint64_t total_bytes) : enabled_(enabled) {
  state_.total_bytes = total_bytes;
}

Progress::~Progress() {
  // Clears the bar, so what the terminal keeps is the output and any message.
  if (drawn_) (void)!::write(STDERR_FILENO, "\r\033[K", 4);
}

void Progress::bytes_read(std::uint64_t bytes_of_all_inputs) {
  state_.bytes = bytes_of_all_inputs;
  if (!enabled_) return;
  const auto now = std::chrono::steady_clock::now();
  if (now - last_draw_ < kRedrawEvery) return;
  const bool large = state_.bytes > kWorthShowing || state_.total_bytes > kWorthShowing;
  if (!large) return;
  last_draw_ = now;
  state_.seconds = std::chrono::duration<double>(now - start_).count();
  draw();
}

void Progress::draw() {
  std::string line("\r");
  line.append(progress_line(state_)).append("\033[K");
  (void)!::write(STDERR_FILENO, line.data(), line.size());
  drawn_ = true;
}

}  // namespace solvane::cli
