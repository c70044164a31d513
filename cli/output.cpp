#include "cli/output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>

#include "cli/errors.h"

namespace solvane::cli {
namespace {

constexpr std::size_t kFlushAt = 64 * 1024;

// The temporary files that exist right now, for the signal handler: fixed storage, since a
// handler may not allocate.
constexpr std::size_t kSlots = 4;
constexpr std::size_t kLongestPath = 4096;
std::array<std::array<char, kLongestPath>, kSlots> g_temporaries{};
std::array<volatile std::sig_atomic_t, kSlots> g_in_use{};

void remember(const std::string& path) {
  if (path.size() >= kLongestPath) return;
  for (std::size_t i = 0; i < kSlots; ++i) {
    if (g_in_use[i]) continue;
    std::memcpy(g_temporaries[i].data(), path.c_str(), path.size() + 1);
    g_in_use[i] = 1;
    return;
  }
}

void forget(const std::string& path) {
  for (std::size_t i = 0; i < kSlots; ++i) {
    if (g_in_use[i] && path == g_temporaries[i].data()) g_in_use[i] = 0;
  }
}

extern "C" void remove_and_reraise(int signal_number) {
  for (std::size_t i = 0; i < kSlots; ++i) {
    if (g_in_use[i]) ::unlink(g_temporaries[i].data());
  }
  std::signal(signal_number, SIG_DFL);
  std::raise(signal_number);
}

mode_t creation_mode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

bool exists_and_is_not_regular(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode);
}

}  // namespace

void remove_temporaries_on_signals() {
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP})
    std::signal(signal_number, remove_and_reraise);
}

Output::Output() : name_("standard output"), fd_(STDOUT_FILENO) {}

Output::Output(const std::string& path) : name_(path), path_(path) {
  if (exists_and_is_not_regular(path)) {
    fd_ = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd_ < 0) throw FileError(path + ": " + system_error_text(errno));
    return;
  }
  const std::filesystem::path target(path);
  // Absolute, so that removing it on a signal does not depend on the working folder.
  const std::filesystem::path folder =
      std::filesystem::absolute(target.has_parent_path() ? target.parent_path() : ".");
  std::string hidden(".");
  hidden.append(target.filename().string()).append(".XXXXXX");
  std::string pattern = (folder / hidden).string();
  fd_ = ::mkstemp(pattern.data());
  if (fd_ < 0) throw FileError(path + ": cannot write here: " + system_error_text(errno));
  temporary_ = pattern;
  path_ = std::filesystem::absolute(target).string();
  remember(temporary_);
  ::fchmod(fd_, creation_mode());
}

Output::~Output() {
  if (!committed_) remove_temporary();
}

void Output::remove_temporary() {
  if (fd_ >= 0 && fd_ != STDOUT_FILENO) ::close(fd_);
  fd_ = -1;
  if (temporary_.empty()) return;
  ::unlink(temporary_.c_str());
  forget(temporary_);
}

void Output::written() {
  if (pending_.size() >= kFlushAt) flush();
}

void Output::write(std::string_view text) {
  pending_.append(text);
  written();
}

void Output::flush() {
  const char* p = pending_.data();
  std::size_t left = pending_.size();
  while (left > 0) {
    const ssize_t done = ::write(fd_, p, left);
    if (done < 0 && errno == EINTR) continue;
    if (done < 0) throw FileError(name_ + ": " + system_error_text(errno));
    p += done;
    left -= static_cast<std::size_t>(done);
  }
  pending_.clear();
}

void Output::commit() {
  flush();
  if (path_.empty()) return;
  const auto fail = [&] { throw FileError(name_ + ": " + system_error_text(errno)); };
  if (!temporary_.empty() && ::fsync(fd_) != 0) fail();
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) fail();
  if (!temporary_.empty() && ::rename(temporary_.c_str(), path_.c_str()) != 0) fail();
  forget(temporary_);
  committed_ = true;
}

}  // namespace solvane::cli
