/*
 * Opens a path, or standard input for "-", as a read-only descriptor, refusing folders. It records
 * the byte size only for regular files. The destructor closes a descriptor only if this object
 * opened it, and a move passes that duty on.
 */
#include "cli/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "cli/errors.h"

namespace solvane::cli {

// The moved-from object is left with no descriptor and no ownership, so only one destructor closes
// it.
InputFile::InputFile(InputFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      owned_(std::exchange(other.owned_, false)),
      size_(other.size_) {}

InputFile::~InputFile() {
  if (owned_) ::close(fd_);
}

std::string InputFile::try_open(const std::string& path) {
  if (path == "-") {
    fd_ = STDIN_FILENO;
  } else {
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) return system_error_text(errno);
    owned_ = true;
  }
  struct stat status {};
  if (::fstat(fd_, &status) != 0) return system_error_text(errno);
  // The fstat check is what turns a folder into a readable error here.
  if (S_ISDIR(status.st_mode)) return "is a folder, not a file";
  // Pipes and terminals keep a size of 0.
  if (S_ISREG(status.st_mode)) size_ = static_cast<unsigned long long>(status.st_size);
  return {};
}

}  // namespace solvane::cli
