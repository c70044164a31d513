#include "core/line_records.h"

#include "core/errors.h"

namespace solvane {
namespace {

bool is_blank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view line) {
  while (!line.empty() && is_blank(line.front())) line.remove_prefix(1);
  while (!line.empty() && is_blank(line.back())) line.remove_suffix(1);
  return line;
}

}  // namespace

void LineRecords::feed(const char* begin, const char* end) {
  const char* p = begin;
  if (after_cr_ && p != end && *p == '\n') ++p;
  after_cr_ = false;
  while (p != end) {
    const char* stop = p;
    while (stop != end && *stop != '\r' && *stop != '\n') ++stop;
    if (stop == end) {
      partial_.append(p, stop);
      return;
    }
    if (partial_.empty()) {
      take_line(std::string_view(p, static_cast<std::size_t>(stop - p)));
    } else {
      partial_.append(p, stop);
      take_line(partial_);
      partial_.clear();
    }
    p = stop + 1;
    if (*stop == '\r') {
      if (p == end) {
        after_cr_ = true;
      } else if (*p == '\n') {
        ++p;
      }
    }
  }
}

void LineRecords::finish() {
  if (!partial_.empty()) take_line(partial_);
  partial_.clear();
  reader_.finish();
}

void LineRecords::take_line(std::string_view line) {
  ++line_;
  line = trimmed(line);
  if (line.empty() || line.front() == '#') return;
  if (line.front() == '>') {
    throw FileError(source() + ":" + std::to_string(line_) +
                    ": a title line: this is a sequence file, to read without --lines");
  }
  record_.assign(">").append(std::to_string(line_)).append("\n").append(line).append("\n");
  reader_.feed(record_.data(), record_.data() + record_.size());
}

}  // namespace solvane
