#include "core/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <utility>

namespace solvane {
namespace {

// The temporary files that exist right now, for the signal handler: fixed storage, since a
// handler may not allocate.
constexpr std::size_t kSlots = 8;
std::array<std::array<char, PATH_MAX>, kSlots> g_temporaries{};
std::array<volatile std::sig_atomic_t, kSlots> g_in_use{};

void remember(const std::string& path) {
  if (path.size() >= PATH_MAX) return;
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

std::string system_error() {
  return std::strerror(errno);
}

mode_t creation_mode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Paths that name a device or an open file of the running program, such as /dev/stdout: writing
// there means writing to them, never replacing them.
bool names_a_device(const std::filesystem::path& absolute) {
  auto part = absolute.begin();
  if (part == absolute.end() || ++part == absolute.end()) return false;
  return *part == "dev" || *part == "proc";
}

// The hidden name of the temporary: the file's own name, cut so that the whole stays within the
// file system's limit on a name.
std::string temporary_name(const std::string& file_name) {
  constexpr std::string_view kSuffix = ".XXXXXX";
  const std::size_t room = NAME_MAX - 1 - kSuffix.size();
  std::string name(".");
  return name.append(file_name, 0, room).append(kSuffix);
}

}  // namespace

AtomicFile::AtomicFile(const std::string& path, Targets targets) : path_(path) {
  if (path.empty()) {
    fail("no file name given");
    return;
  }
  struct stat status {};
  const bool exists = ::lstat(path.c_str(), &status) == 0;
  const bool special = names_a_device(std::filesystem::absolute(path).lexically_normal()) ||
                       (exists && !S_ISREG(status.st_mode) && !S_ISLNK(status.st_mode));
  if (exists && S_ISDIR(status.st_mode)) {
    fail("is a folder, not a file");
  } else if (special && targets == Targets::FilesOnly) {
    fail("is a pipe or a device, not a file");
  } else if (special) {
    open_directly();
  } else {
    open_temporary(exists && S_ISREG(status.st_mode) ? &status : nullptr);
  }
}

AtomicFile::~AtomicFile() {
  drop();
}

void AtomicFile::fail(const std::string& why) {
  if (error_.empty()) error_ = why.empty() ? "cannot be written" : why;
  drop();
}

void AtomicFile::drop() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (temporary_.empty()) return;
  ::unlink(temporary_.c_str());
  forget(temporary_);
  temporary_.clear();
}

void AtomicFile::open_directly() {
  fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd_ < 0) fail(system_error());
}

void AtomicFile::open_temporary(const struct stat* replaced) {
  const bool replacing = replaced != nullptr;
  // A file the user may not write is not his to replace, even though the folder would allow it.
  if (replacing && ::faccessat(AT_FDCWD, path_.c_str(), W_OK, AT_EACCESS) != 0) {
    return fail(system_error());
  }
  const std::filesystem::path target = std::filesystem::absolute(path_);
  // Said now rather than when the finished file cannot take its name.
  if (target.filename().string().size() > NAME_MAX) return fail(std::strerror(ENAMETOOLONG));
  std::string pattern =
      (target.parent_path() / temporary_name(target.filename().string())).string();
  fd_ = ::mkstemp(pattern.data());
  if (fd_ < 0) return fail(system_error());
  temporary_ = pattern;
  remember(temporary_);
  ::fcntl(fd_, F_SETFD, FD_CLOEXEC);
  if (::fchmod(fd_, replacing ? (replaced->st_mode & 07777) : creation_mode()) != 0) {
    return fail(system_error());
  }
  // Replacing another user's file as the superuser leaves it theirs.
  if (replacing && ::geteuid() == 0 && replaced->st_uid != 0) {
    if (::fchown(fd_, replaced->st_uid, replaced->st_gid) != 0) return fail(system_error());
  }
}

void AtomicFile::write(std::string_view bytes) {
  while (ok() && !bytes.empty()) {
    const ssize_t done = ::write(fd_, bytes.data(), bytes.size());
    if (done < 0 && errno == EINTR) continue;
    if (done < 0) return fail(system_error());
    bytes.remove_prefix(static_cast<std::size_t>(done));
  }
}

bool AtomicFile::finish() {
  if (!ok()) return false;
  if (fd_ < 0) return true;  // finished already
  const bool replacing = !temporary_.empty();
  // Every byte on disk before the name changes hands, so a crash cannot leave an empty file.
  const bool done = (!replacing || ::fsync(fd_) == 0) && ::close(std::exchange(fd_, -1)) == 0;
  if (!done) fail(system_error());
  return done;
}

bool AtomicFile::put_in_place() {
  if (!finish()) return false;
  if (temporary_.empty()) return true;
  if (::rename(temporary_.c_str(), path_.c_str()) != 0) {
    fail(system_error());
    return false;
  }
  forget(temporary_);
  temporary_.clear();
  return true;
}

bool AtomicFile::commit() {
  return put_in_place();
}

void remove_temporaries_on_signals() {
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
    std::signal(signal_number, remove_and_reraise);
  }
  // A write past the file-size limit then fails like one on a full disk, with a message.
  std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace solvane
