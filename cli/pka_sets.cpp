/*
 * Turns a set name or a pKa file into the nine per-group pKa values of a Workspace. Named sets map
 * to install functions. A file's text is split into lines and words, and each line that is not a
 * comment is checked for a known group name, no repeat, exactly two words and a finite number.
 * Only when all nine groups are given are the values written with pka_of, so a failing file leaves
 * the workspace as it was.
 */
#include "cli/pka_sets.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include "cli/errors.h"
#include "cli/input_file.h"
#include "engine/pka_sets.h"

namespace solvane::cli {
namespace {

// The names a pKa file gives the groups, in the order of messages.
struct FileName {
  std::string_view name;
  PkaGroup group;
};
// This order gives the index into values and given, the order of the missing-name checks and the
// order of the pka_of writes.
constexpr std::array<FileName, kPkaGroups> kFileNames = {{
    {"nterm", GROUP_NTERM},
    {"cterm", GROUP_CTERM},
    {"C", GROUP_CYS},
    {"D", GROUP_ASP},
    {"E", GROUP_GLU},
    {"H", GROUP_HIS},
    {"K", GROUP_LYS},
    {"R", GROUP_ARG},
    {"Y", GROUP_TYR},
}};

void install_tanford(Workspace& ws) {
  // kTanford is indexed by group number, from 0 to kPkaGroups - 1.
  for (int group = 0; group < kPkaGroups; ++group) pka_of(ws, group) = kTanford[group];
}

// The built-in sets are the desktop's own: its start-up set and its two buttons.
struct NamedSet {
  std::string_view name;
  void (*install)(Workspace&);
};
constexpr std::array<NamedSet, 3> kNamedSets = {{
    {"default", install_default_pka},
    {"lehninger", install_lehninger},
    {"tanford", install_tanford},
}};

constexpr std::size_t kLargestPkaFile = 64 * 1024;

bool same_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Only ASCII A to Z are folded, by adding 32, so "NTERM" matches "nterm"; any other byte must
    // match exactly.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::optional<std::size_t> file_name_of(std::string_view name) {
  for (std::size_t i = 0; i < kFileNames.size(); ++i) {
    if (same_name(name, kFileNames[i].name)) return i;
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
    // A CR LF pair counts as one line end, and so does a lone CR or LF, so "a\r\nb\rc" gives a, b
    // and c; text ending in a line end adds no empty last line.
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
  // from_chars rejects a leading '+' or spaces, and the end check rejects trailing text such as
  // "7.5x"; inf and nan parse but are refused as not finite.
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

void install_named_pka(Workspace& ws, std::string_view name) {
  for (const NamedSet& set : kNamedSets) {
    if (same_name(name, set.name)) return set.install(ws);
  }
  // Names are matched with the same case folding, so "Tanford" selects the tanford set.
  throw UsageError("unknown pKa set " + quoted(name) + ": use default, lehninger or tanford");
}

void install_pka_file(Workspace& ws, const std::string& path) {
  install_pka_text(ws, read_small_file(path), path);
}

void install_pka_text(Workspace& ws, std::string_view text, const std::string& path) {
  std::array<double, kFileNames.size()> values{};
  std::array<bool, kFileNames.size()> given{};
  const std::vector<std::string_view> lines = split_lines(text);
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const std::string where = path + ":" + std::to_string(n + 1) + ": ";
    const std::vector<std::string_view> words = split_words(lines[n]);
    // A word is never empty, so front() is defined; a line whose first word starts with '#' is
    // skipped whatever follows it.
    if (words.empty() || words[0].front() == '#') continue;
    const std::optional<std::size_t> named = file_name_of(words[0]);
    if (!named) {
      throw UsageError(where + "unknown name " + quoted(words[0]) +
                       ": use nterm, cterm, C, D, E, H, K, R or Y");
    }
    // The repeat check comes before the word count check, so a second line for a group is reported
    // as a repeat even when it is malformed.
    if (given[*named]) throw UsageError(where + quoted(words[0]) + " is given twice");
    if (words.size() != 2) throw UsageError(where + "expected \"name value\"");
    const std::optional<double> value = finite_number(words[1]);
    if (!value) throw UsageError(where + quoted(words[1]) + " is not a pKa value");
    values[*named] = *value;
    given[*named] = true;
  }
  for (std::size_t i = 0; i < given.size(); ++i) {
    if (!given[i]) throw UsageError(path + ": no line gives " + std::string(kFileNames[i].name));
  }
  for (std::size_t i = 0; i < values.size(); ++i) pka_of(ws, kFileNames[i].group) = values[i];
}

}  // namespace solvane::cli
