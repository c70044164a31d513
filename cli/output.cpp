/*
 * Buffers text for one destination and writes it in steps of kFlushAt bytes, either to standard
 * output or to an AtomicFile that takes its name only in put_in_place(). Each failure becomes a
 * FileError prefixed with the destination's name. RunOutputs finishes every output before putting
 * any in place, so a failed finish renames no file.
 */
#include "cli/output.h"

#include <unistd.h>

#include <cerrno>

#include "cli/errors.h"

namespace solvane::cli {
namespace {

constexpr std::size_t kFlushAt = 64 * 1024;

}  // namespace

Output::Output() : name_("standard output") {}

Output::Output(const std::string& path) : name_(path), file_(std::make_unique<AtomicFile>(path)) {
  if (!file_->ok()) fail(file_->error());
}

void Output::fail(const std::string& why) const {
  throw FileError(name_ + ": " + why);
}

void Output::written() {
  if (pending_.size() >= kFlushAt) flush();
}

void Output::write(std::string_view text) {
  pending_.append(text);
  written();
}

void Output::flush() {
  if (file_) {
    file_->write(pending_);
    if (!file_->ok()) fail(file_->error());
  } else {
    std::string_view left = pending_;
    while (!left.empty()) {
      const ssize_t done = ::write(STDOUT_FILENO, left.data(), left.size());
      // A write interrupted by a signal is retried; a short write drops only the bytes taken and
      // loops for the rest.
      if (done < 0 && errno == EINTR) continue;
      if (done < 0) fail(system_error_text(errno));
      left.remove_prefix(static_cast<std::size_t>(done));
    }
  }
  pending_.clear();
}

void Output::commit() {
  finish();
  put_in_place();
}

void Output::finish() {
  flush();
  if (file_ && !file_->finish()) fail(file_->error());
}

void Output::put_in_place() {
  if (file_ && !file_->put_in_place()) fail(file_->error());
}

RunOutputs::RunOutputs(std::unique_ptr<Output> lines) {
  outputs_.push_back(std::move(lines));
}

void RunOutputs::add(std::unique_ptr<Output> output) {
  outputs_.push_back(std::move(output));
}

void RunOutputs::commit() {
  for (const auto& output : outputs_) output->finish();
  for (const auto& output : outputs_) output->put_in_place();
}

}  // namespace solvane::cli
