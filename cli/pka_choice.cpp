#include "cli/pka_choice.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include "cli/errors.h"
#include "cli/input_file.h"
#include "engine/pka_table.h"
#include "engine/text_format.h"

namespace solvane::cli {
namespace {

constexpr std::size_t kLargestPkaFile = 64 * 1024;

std::optional<std::size_t> file_name_of(std::string_view name) {
  for (std::size_t i = 0; i < kPkaFileNames.size(); ++i) {
    if (equal_ignoring_case(name, kPkaFileNames[i].name)) return i;
  }
  return std::nullopt;
}

std::vector<std::string_view> split_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t stop = text.find_first_of("\r\n", start);
    if (stop == std::string_view::npos) stop = text.size();
    lines.push_back(text.substr(start, stop - start));
    start = stop + (text.compare(stop, 2, "\r\n") == 0 ? 2 : 1);
  }
  return lines;
}

std::vector<std::string_view> split_words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t start = line.find_first_not_of(" \t");
  while (start != std::string_view::npos) {
    std::size_t stop = line.find_first_of(" \t", start);
    if (stop == std::string_view::npos) stop = line.size();
    words.push_back(line.substr(start, stop - start));
    start = line.find_first_not_of(" \t", stop);
  }
  return words;
}

std::optional<double> finite_number(std::string_view word) {
  double value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

// Messages quote what the file holds, but never more than a line's worth of it.
std::string quoted(std::string_view text) {
  constexpr std::size_t kLongest = 40;
  std::string out = "\"";
  out.append(text.substr(0, kLongest));
  if (text.size() > kLongest) out.append("...");
  return out + "\"";
}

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
    if (text.size() > kLargestPkaFile) throw UsageError(path + ": too large for a pKa file");
  }
}

}  // namespace

std::string builtin_set_names() {
  const auto& sets = builtin_pka_sets();
  std::string names;
  for (std::size_t i = 0; i < sets.size(); ++i) {
    if (i > 0) names += i + 1 == sets.size() ? " or " : ", ";
    names += sets[i].name;
  }
  return names;
}

PkaSet named_pka_set(std::string_view name) {
  if (const BuiltinPkaSet* set = find_builtin_pka_set(name)) return set->values;
  throw UsageError("unknown pKa set " + quoted(name) + ": use " + builtin_set_names());
}

PkaSet pka_file_set(const std::string& path) {
  return pka_text_set(read_small_file(path), path);
}

PkaSet pka_text_set(std::string_view text, const std::string& path) {
  std::array<double, kPkaFileNames.size()> values{};
  std::array<bool, kPkaFileNames.size()> given{};
  const std::vector<std::string_view> lines = split_lines(text);
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const std::string where = path + ":" + std::to_string(n + 1) + ": ";
    const std::vector<std::string_view> words = split_words(lines[n]);
    if (words.empty() || words[0].front() == '#') continue;
    const std::optional<std::size_t> named = file_name_of(words[0]);
    if (!named) {
      throw UsageError(where + "unknown name " + quoted(words[0]) +
                       ": use nterm, cterm, C, D, E, H, K, R or Y");
    }
    if (given[*named]) throw UsageError(where + quoted(words[0]) + " is given twice");
    if (words.size() != 2) throw UsageError(where + "expected \"name value\"");
    const std::optional<double> value = finite_number(words[1]);
    if (!value) throw UsageError(where + quoted(words[1]) + " is not a pKa value");
    if (!is_usable_pka(*value)) {
      throw UsageError(where + quoted(words[1]) + ": a pKa value is out of range");
    }
    values[*named] = *value;
    given[*named] = true;
  }
  PkaSet set;
  for (std::size_t i = 0; i < given.size(); ++i) {
    if (!given[i]) throw UsageError(path + ": no line gives " + std::string(kPkaFileNames[i].name));
    set.pka[kPkaFileNames[i].group] = values[i];
  }
  return set;
}

}  // namespace solvane::cli
