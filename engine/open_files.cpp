/*
 * Keeps a map from numbers 1 to kLastNumber to open files, each either an input read through a 64
 * KiB buffer and limited to a part of a file, or an AtomicFile output. Inputs are checked to be
 * regular files, then read by lines or whole through fill(), which never passes the part's length.
 * Outputs are written, then committed or closed. error_ holds the text of the last failure.
 */
#include "engine/open_files.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/atomic_file.h"
#include "core/errors.h"

namespace solvane {

// An input has fp set and an output has output set; find() tells them apart by whether output is
// null.
struct OpenFiles::File {
  std::FILE* fp = nullptr;             // an input
  std::unique_ptr<AtomicFile> output;  // or an output
  std::uintmax_t size = 0;             // bytes of the input when it was opened
  // Counting this down is what keeps fill() inside the part, even when the file goes on past it.
  std::uintmax_t unread = 0;           // of those, the ones not yet in the buffer
  std::vector<char> buffer;
  std::size_t pos = 0;  // next unread byte of buffer
  std::size_t len = 0;  // bytes held in buffer
  ~File() {
    if (fp != nullptr) std::fclose(fp);
  }
};

OpenFiles::OpenFiles() = default;
OpenFiles::~OpenFiles() = default;

// With numbers 1 and 2 open this returns 3, and with every number taken it returns 0.
int OpenFiles::free_number() const {
  for (int n = 1; n <= kLastNumber; ++n) {
    if (!is_open(n)) return n;
  }
  return 0;
}

bool OpenFiles::is_open(int number) const {
  return files_.count(number) != 0;
}

namespace {

// Why `path` is no file to read, in plain words: missing, a folder, a pipe or a device (a pipe
// would hold the windows until someone writes to it); nothing for a regular file.
std::optional<std::string> not_a_file(const std::string& path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (error) return error.message();
  if (std::filesystem::is_directory(status)) return "is a folder, not a file";
  if (!std::filesystem::is_regular_file(status)) return "is a pipe or a device, not a file";
  return std::nullopt;
}

}  // namespace

bool OpenFiles::open_input(int number, const std::string& path, const FilePart& part) {
  if (number < 1 || number > kLastNumber || is_open(number) || path.empty()) return false;
  if (const std::optional<std::string> why = not_a_file(path)) {
    error_ = *why;
    return false;
  }
  std::error_code error;
  auto file = std::make_unique<File>();
  const std::uintmax_t whole = std::filesystem::file_size(path, error);
  if (error || part.begin > whole) {
    error_ = error ? error.message() : "is shorter than the part to read";
    return false;
  }
  // For a 1000-byte file, a part beginning at 200 with a length of 500 gives a size of 500, and a
  // part beginning at 800 gives 200.
  file->size = std::min<std::uintmax_t>(whole - part.begin, part.length);
  file->unread = file->size;
  file->fp = std::fopen(path.c_str(), "rb");
  if (file->fp == nullptr) {
    error_ = system_error_text(errno);
    return false;
  }
  // On every early return, `file` goes out of scope and File's destructor closes fp.
  if (part.begin != 0 && ::fseeko(file->fp, static_cast<off_t>(part.begin), SEEK_SET) != 0) {
    return false;
  }
  file->buffer.resize(64 * 1024);
  // The entry is stored only after every check has passed, so a failed open leaves the number
  // free.
  files_[number] = std::move(file);
  return true;
}

bool OpenFiles::open_output(int number, const std::string& path) {
  if (number < 1 || number > kLastNumber || is_open(number)) return false;
  auto file = std::make_unique<File>();
  // The desktop program writes files only: a pipe nobody reads would hold its windows.
  file->output = std::make_unique<AtomicFile>(path, AtomicFile::Targets::FilesOnly);
  if (!file->output->ok()) {
    error_ = file->output->error();
    return false;
  }
  files_[number] = std::move(file);
  return true;
}

bool OpenFiles::commit(int number) {
  File* file = find(number, true);
  if (file == nullptr) return false;
  const bool done = file->output->commit();
  if (!done) error_ = file->output->error();
  // The entry is erased whether or not the commit worked, so the number is free either way.
  files_.erase(number);
  return done;
}

void OpenFiles::close(int number) {
  files_.erase(number);
}

OpenFiles::File* OpenFiles::find(int number, bool output) const {
  const auto it = files_.find(number);
  // A number opened the other way yields null as well, so a write to an input or a read from an
  // output fails.
  if (it == files_.end() || (it->second->output != nullptr) != output) return nullptr;
  return it->second.get();
}

// Returns true while unread bytes remain in the buffer. Otherwise it refills up to the smaller of
// the buffer size and the part's unread bytes. It returns false at the part's end or when fread
// gives nothing.
bool OpenFiles::fill(File& file) {
  if (file.pos < file.len) return true;
  file.pos = 0;
  const std::size_t wanted = std::min<std::uintmax_t>(file.buffer.size(), file.unread);
  file.len = std::fread(file.buffer.data(), 1, wanted, file.fp);
  file.unread -= file.len;
  return file.len > 0;
}

bool OpenFiles::at_end(int number) {
  File* file = find(number, false);
  return file == nullptr || !fill(*file);
}

std::optional<std::string> OpenFiles::read_line(int number) {
  File* file = find(number, false);
  // Only the end of the part gives nothing; an empty line before the end gives "".
  if (file == nullptr || !fill(*file)) return std::nullopt;
  std::string line;
  while (fill(*file)) {
    const char* begin = file->buffer.data() + file->pos;
    const char* end = file->buffer.data() + file->len;
    const char* stop = begin;
    while (stop != end && *stop != '\r' && *stop != '\n') ++stop;
    line.append(begin, stop);
    file->pos += stop - begin;
    // The line goes on past the buffer, so the loop refills the buffer and keeps appending.
    if (stop == end) continue;
    ++file->pos;
    // fill() runs after the CR has been passed, so an LF that begins the next buffer is still
    // taken as part of the same CR LF.
    if (*stop == '\r' && fill(*file) && file->buffer[file->pos] == '\n') ++file->pos;
    break;
  }
  return line;
}

std::optional<std::string> OpenFiles::read_whole(int number) {
  File* file = find(number, false);
  if (file == nullptr) return std::nullopt;
  std::string text;
  text.reserve(file->size);
  // The count is measured against the whole part's size, so after any read_line the bytes left
  // fall short and this returns nothing.
  while (text.size() < file->size && fill(*file)) {
    const std::size_t take =
        std::min<std::uintmax_t>(file->len - file->pos, file->size - text.size());
    text.append(file->buffer.data() + file->pos, take);
    file->pos += take;
  }
  if (text.size() < file->size) return std::nullopt;
  return text;
}

bool OpenFiles::write(int number, std::string_view text) {
  File* file = find(number, true);
  if (file == nullptr) return false;
  // A failed write does not close the file; error_ records why, and the later commit reports the
  // failure too.
  file->output->write(text);
  if (!file->output->ok()) error_ = file->output->error();
  return file->output->ok();
}

}  // namespace solvane
