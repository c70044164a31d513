/*
 * Scans a sequence file in chunks of 1 << 20 bytes and splits it into records, each starting at a
 * ">" that begins a line. For each record it keeps the byte span, the start of the title and the
 * count of ASCII letters in the body. holds_several_records reads the file again on its own and
 * stops at the first record start after the first line.
 */
#include "core/sequence_records.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

#include "core/encoding.h"

namespace solvane {
namespace {

constexpr std::size_t kChunk = 1 << 20;

struct FileCloser {
  // unique_ptr calls the deleter only for a non-null pointer, so a failed fopen closes nothing.
  void operator()(std::FILE* fp) const { std::fclose(fp); }
};
using InputStream = std::unique_ptr<std::FILE, FileCloser>;

InputStream open_stream(const std::string& path) {
  return InputStream(std::fopen(path.c_str(), "rb"));
}

bool is_line_end(char c) {
  return c == '\r' || c == '\n';
}

bool is_letter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Reads a file once, chunk by chunk, and follows its records.
class RecordScan {
 public:
  void feed(const char* p, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) take(p[i], offset_ + i);
    offset_ += size;
  }

  // Bytes passed over before the first record.
  void skip(std::size_t bytes) { offset_ += bytes; }

  std::vector<SequenceRecord> finish() {
    // The last record ends where the file ends. An empty file gives no records.
    if (!records_.empty()) close_record(offset_);
    return std::move(records_);
  }

 private:
  void take(char c, std::uint64_t at) {
    // previous_ starts as a line end, so a ">" as the first byte, or right after a skipped
    // byte-order mark, begins a record.
    const bool starts = c == '>' && is_line_end(previous_);
    previous_ = c;
    if (starts) {
      if (!records_.empty()) close_record(at);
      records_.push_back({{at, 0}, {}, 0});
      in_title_ = true;
      return;
    }
    if (records_.empty()) records_.push_back({{0, 0}, {}, 0});  // a first record without a title
    SequenceRecord& record = records_.back();
    if (!in_title_) {
      // Only the body's ASCII letters count: "AC-GT*" counts four.
      record.residues += is_letter(c);
    } else if (is_line_end(c)) {
      // With CR LF the title ends at CR. The LF that follows belongs to the body and is no letter.
      in_title_ = false;
    } else if (record.title.size() < kShownTitle) {
      record.title.push_back(c);
    }
  }

  void close_record(std::uint64_t end) {
    FilePart& part = records_.back().part;
    part.length = end - part.begin;
  }

  std::vector<SequenceRecord> records_;
  std::uint64_t offset_ = 0;  // of the chunk being fed
  char previous_ = '\n';      // the start of the file counts as a line start
  bool in_title_ = false;
};

}  // namespace

std::optional<std::vector<SequenceRecord>> sequence_records(const std::string& path) {
  const InputStream in = open_stream(path);
  if (!in) return std::nullopt;
  RecordScan scan;
  std::vector<char> buffer(kChunk);
  for (bool first = true;; first = false) {
    const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), in.get());
    if (got == 0) break;
    // A byte-order mark is no part of the first record: its title follows it.
    const std::string_view chunk(buffer.data(), got);
    // The mark's length goes through skip(), so every span stays a position in the file.
    const std::size_t mark = first ? chunk.size() - without_byte_order_mark(chunk).size() : 0;
    scan.skip(mark);
    scan.feed(buffer.data() + mark, got - mark);
  }
  // A read error gives nothing, even after records have been found.
  if (std::ferror(in.get())) return std::nullopt;
  return scan.finish();
}

bool holds_several_records(const std::string& path) {
  const InputStream in = open_stream(path);
  if (!in) return false;
  std::vector<char> buffer(kChunk);
  char previous = 0;  // the file's own first ">" does not count
  bool first_line = true;
  for (;;) {
    const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), in.get());
    if (got == 0) return false;
    const char* p = buffer.data();
    const char* end = p + got;
    if (first_line) {
      while (p != end && !is_line_end(*p)) previous = *p++;
      // A first line longer than a chunk continues into the next one, and previous holds its last
      // byte.
      if (p == end) continue;
      first_line = false;
    }
    for (const char* mark = p; (mark = static_cast<const char*>(
                                    std::memchr(mark, '>', static_cast<std::size_t>(end - mark))));
         ++mark) {
      // A ">" at a chunk's first byte looks back to the last byte of the chunk before.
      const char before = mark == buffer.data() ? previous : mark[-1];
      if (is_line_end(before)) return true;
    }
    previous = end[-1];
  }
}

}  // namespace solvane
