// Writing a file so that nobody ever finds it half written: the new content goes to a temporary
// file in the same folder, which takes the file's place only once every byte is on disk. A
// failed or interrupted write leaves the earlier file as it was and no temporary behind.
#pragma once

#include <sys/stat.h>

#include <string>
#include <string_view>

namespace solvane {

class AtomicFile {
 public:
  // What may be written besides regular files.
  enum class Targets {
    // Devices, pipes and the paths under /dev and /proc (such as /dev/stdout) are not files to
    // replace: they are written directly, as a command line's output may be.
    FilesAndDevices,
    // Regular files only: a window must never wait on a pipe that nobody reads, or a device.
    FilesOnly,
  };

  // Starts writing `path`. A file there keeps its permission bits, and one the user may not
  // write is refused; a symbolic link there is replaced by the file, not followed. Check ok()
  // before writing.
  explicit AtomicFile(const std::string& path, Targets targets = Targets::FilesAndDevices);
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;
  // Drops an uncommitted content: the earlier file stays as it was.
  ~AtomicFile();

  bool ok() const { return error_.empty(); }
  // Why the file cannot be written, in plain words; empty while all is well.
  const std::string& error() const { return error_; }

  // Appends to the new content; the first failure is kept and every later write is skipped.
  void write(std::string_view bytes);
  // Puts the new content in place. False, with error(), when anything failed on the way.
  bool commit();
  // commit() in two steps, for several files that must all be replaced or none: finish() puts
  // every byte on disk beside the file (or, for a device, closes it); put_in_place() then gives
  // the new content the file's name. Finish them all, then put them all in place.
  bool finish();
  bool put_in_place();

 private:
  void fail(const std::string& why);
  void drop();
  void open_directly();
  // `replaced`: the status of the regular file at the path, when there is one.
  void open_temporary(const struct stat* replaced);

  std::string path_;
  std::string temporary_;  // empty when the path is written directly
  int fd_ = -1;
  std::string error_;
};

// Removes the temporary files of the running program when it is interrupted, terminated, hung up
// or cut off from its reader, then lets the signal end it as it would have.
void remove_temporaries_on_signals();

}  // namespace solvane
