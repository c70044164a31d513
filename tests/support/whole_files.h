// A file read or written whole, in binary, for a test to set up or check.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace solvane::testing {

inline std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void write_file(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

}  // namespace solvane::testing
