#include "cli/report_letters.h"

#include <cerrno>

#include "cli/errors.h"
#include "core/encoding.h"

namespace solvane::cli {
namespace {

// Letters are kept in memory up to this many bytes, and on disk beyond.
constexpr std::size_t kSpillAt = 64 << 20;
constexpr std::size_t kCopyChunk = 1 << 20;

[[noreturn]] void fail() {
  throw FileError("cannot keep the report's letters on disk: " + system_error_text(errno));
}

}  // namespace

ReportLetters::ReportLetters() = default;

ReportLetters::~ReportLetters() {
  if (scratch_ != nullptr) std::fclose(scratch_);
}

void ReportLetters::add(std::string_view piece) {
  std::string letters;
  letters.reserve(piece.size());
  for (char c : piece) {
    if (c != '\r' && c != '\n') letters.push_back(c);
  }
  count_ += static_cast<std::int64_t>(letters.size());
  lines_.append(buffer_, cp1252_upper(letters));
  if (buffer_.size() >= kSpillAt) spill();
}

// The scratch file has no name from the start, so nothing is left behind whatever ends the run.
void ReportLetters::spill() {
  if (scratch_ == nullptr && (scratch_ = std::tmpfile()) == nullptr) fail();
  if (std::fwrite(buffer_.data(), 1, buffer_.size(), scratch_) != buffer_.size()) fail();
  buffer_.clear();
}

void ReportLetters::copy_to(Output& out) {
  lines_.finish(buffer_);
  if (scratch_ != nullptr) {
    if (std::fflush(scratch_) != 0 || std::fseek(scratch_, 0, SEEK_SET) != 0) fail();
    std::string chunk(kCopyChunk, '\0');
    for (std::size_t got = chunk.size(); got == chunk.size();) {
      got = std::fread(chunk.data(), 1, chunk.size(), scratch_);
      out.write(std::string_view(chunk).substr(0, got));
    }
    if (std::ferror(scratch_)) fail();
  }
  out.write(buffer_);
}

}  // namespace solvane::cli
