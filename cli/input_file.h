// Opening an input for reading, with the reason in words when it cannot be.
#pragma once

#include <string>

namespace solvane::cli {

// Owns a descriptor opened for reading; standard input for "-", which it never closes.
class InputFile {
 public:
  // Throws the error type E with "<path>: <reason>" when the path cannot be read: a folder, a
  // missing file, no permission.
  template <typename E>
  static InputFile open(const std::string& path) {
    InputFile file;
    const std::string why = file.try_open(path);
    if (!why.empty()) throw E(path + ": " + why);
    return file;
  }

  InputFile(InputFile&& other) noexcept;
  InputFile& operator=(InputFile&&) = delete;
  InputFile(const InputFile&) = delete;
  ~InputFile();

  int fd() const { return fd_; }
  // Bytes in the file, or 0 when that is not known in advance (a pipe, a terminal).
  unsigned long long size() const { return size_; }

 private:
  InputFile() = default;
  std::string try_open(const std::string& path);
  int fd_ = -1;
  bool owned_ = false;
  unsigned long long size_ = 0;
};

}  // namespace solvane::cli
