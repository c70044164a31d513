/*
 * Reads a pKa file whole into memory and hands its text to pka_text_set, with the path for
 * messages.
 */
#include "cli/pka_choice.h"

#include <unistd.h>

#include <cerrno>

#include "cli/errors.h"
#include "cli/input_file.h"

namespace solvane::cli {
namespace {

std::string read_small_file(const std::string& path) {
  const InputFile file = InputFile::open<UsageError>(path);
  std::string text;
  char chunk[4096];
  for (;;) {
    const ssize_t got = ::read(file.fd(), chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw UsageError(path + ": " + system_error_text(errno));
    if (got == 0) return text;
    text.append(chunk, static_cast<std::size_t>(got));
    // The size is checked after each chunk, so reading stops once it passes kLargestPkaFile,
    // having read at most one chunk beyond it.
    if (text.size() > kLargestPkaFile) throw UsageError(path + ": too large for a pKa file");
  }
}

}  // namespace

PkaSet pka_file_set(const std::string& path) {
  return pka_text_set(read_small_file(path), path);
}

}  // namespace solvane::cli
