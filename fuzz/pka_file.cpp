// solvane-titrate's pKa files: any text gives a usable set, the one a plain reading of its lines
// finds and the one its own file text gives back, or a usage error that names the file and the
// first line at fault, or the first name no line gives.
#include <array>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/errors.h"
#include "cli/pka_choice.h"
#include "core/letters.h"
#include "core/pka_table.h"
#include "property.h"

namespace solvane::fuzz {
namespace {

using solvane::kPkaFileNames;

const std::string kPath = "fuzz.pka";

std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t stop = start;
    while (stop < text.size() && text[stop] != '\r' && text[stop] != '\n') ++stop;
    lines.push_back(text.substr(start, stop - start));
    start = stop + (text.substr(stop, 2) == "\r\n" ? 2 : 1);
  }
  return lines;
}

// The words of a line, up to the first that starts a comment.
std::vector<std::string_view> words_of(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (true) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    if (at == line.size() || line[at] == '#') return words;
    const std::size_t start = at;
    while (at < line.size() && line[at] != ' ' && line[at] != '\t') ++at;
    words.push_back(line.substr(start, at - start));
  }
}

std::optional<std::size_t> name_index(std::string_view word) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  for (std::size_t i = 0; i < kPkaFileNames.size(); ++i) {
    const std::string_view name = kPkaFileNames[i].name;
    bool same = name.size() == word.size();
    for (std::size_t k = 0; same && k < name.size(); ++k) same = lower(name[k]) == lower(word[k]);
    if (same) return i;
  }
  return std::nullopt;
}

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// [-] digits [. digits] [e [sign] digits], a digit in the mantissa: a number as a user writes it.
bool is_decimal(std::string_view word) {
  std::size_t at = word.substr(0, 1) == "-" ? 1 : 0;
  std::size_t digits = 0;
  for (; at < word.size() && is_digit(word[at]); ++at) ++digits;
  if (at < word.size() && word[at] == '.') {
    for (++at; at < word.size() && is_digit(word[at]); ++at) ++digits;
  }
  if (digits == 0) return false;
  if (at < word.size() && (word[at] == 'e' || word[at] == 'E')) {
    ++at;
    if (at < word.size() && (word[at] == '+' || word[at] == '-')) ++at;
    if (at == word.size() || !is_digit(word[at])) return false;
    while (at < word.size() && is_digit(word[at])) ++at;
  }
  return at == word.size();
}

// What a plain reading finds: the set, or the first line at fault, or the first name no line
// gives. A value too small to tell from 0 may be taken or refused, so a text holding one is only
// `uncertain`.
struct Reading {
  PkaSet set;
  std::size_t bad_line = 0;  // 1-based; 0 for none
  std::optional<std::size_t> missing;
  bool uncertain = false;
};

// The pKa values a file may give, as the program's messages state them: far wider than any real
// group's, and bounded so that no titration ever leaves the doubles.
constexpr double kLowestValue = -50;
constexpr double kHighestValue = 100;

// A pKa value: a number from -50 to 100.
std::optional<double> pka_of(std::string_view word, Reading& r) {
  if (!is_decimal(word)) return std::nullopt;
  errno = 0;
  const double value = std::strtod(std::string(word).c_str(), nullptr);
  if (errno == ERANGE && std::fabs(value) < 1) r.uncertain = true;
  if (!(value >= kLowestValue && value <= kHighestValue)) return std::nullopt;
  return value;
}

// One line; false when it is at fault.
bool read_line(std::string_view line, Reading& r, std::array<bool, kPkaGroups>& given) {
  const std::vector<std::string_view> words = words_of(line);
  if (words.empty()) return true;
  const std::optional<std::size_t> named = name_index(words[0]);
  if (!named) return false;
  const PkaGroup group = kPkaFileNames[*named].group;
  if (words.size() == 3 && (group == GROUP_NTERM || group == GROUP_CTERM)) {
    const std::string_view residue = words[1];
    if (residue.size() != 1 || letter_index(residue[0]) == 0) return false;
    TerminalRule& rule = group == GROUP_NTERM ? r.set.nterm_by_first : r.set.cterm_by_last;
    std::optional<double>& slot = rule[static_cast<std::size_t>(residue[0] - 'A')];
    if (slot) return false;
    slot = pka_of(words[2], r);
    return slot.has_value();
  }
  if (words.size() != 2 || given[group]) return false;
  given[group] = true;
  if (words[1] == "-") return true;  // the group does not titrate
  r.set.pka[group] = pka_of(words[1], r);
  return r.set.pka[group].has_value();
}

Reading read_plainly(std::string_view text) {
  Reading r;
  std::array<bool, kPkaGroups> given{};
  const std::vector<std::string_view> lines = lines_of(text);
  for (std::size_t n = 0; n < lines.size(); ++n) {
    if (!read_line(lines[n], r, given)) {
      r.bad_line = n + 1;
      return r;
    }
  }
  for (std::size_t i = 0; i < kPkaFileNames.size() && !r.missing; ++i) {
    if (!given[kPkaFileNames[i].group]) r.missing = i;
  }
  return r;
}

bool same_bits(const std::optional<double>& a, const std::optional<double>& b) {
  return a.has_value() == b.has_value() && (!a || std::signbit(*a) == std::signbit(*b)) &&
         (!a || *a == *b);
}

bool same_set(const PkaSet& a, const PkaSet& b) {
  for (std::size_t i = 0; i < a.pka.size(); ++i) {
    if (!same_bits(a.pka[i], b.pka[i])) return false;
  }
  for (std::size_t i = 0; i < a.nterm_by_first.size(); ++i) {
    if (!same_bits(a.nterm_by_first[i], b.nterm_by_first[i])) return false;
    if (!same_bits(a.cterm_by_last[i], b.cterm_by_last[i])) return false;
  }
  return true;
}

void check_message(const std::string& message, const Reading& plain, std::size_t lines) {
  const std::string shown = printable(message);
  if (message.rfind(kPath + ":", 0) != 0) fail("a pKa file's error names the file", shown);
  const std::string_view rest = std::string_view(message).substr(kPath.size() + 1);
  std::size_t line = 0;
  std::size_t at = 0;
  for (; at < rest.size() && is_digit(rest[at]) && line <= lines; ++at) {
    line = line * 10 + static_cast<std::size_t>(rest[at] - '0');
  }
  if (at > 0) {
    if (rest.substr(at, 2) != ": " || line < 1 || line > lines) {
      fail("a pKa file's error names a line of the file", shown);
    }
    if (!plain.uncertain && line != plain.bad_line) {
      fail("the error names the first line at fault",
           shown + ", a plain reading faults line " + std::to_string(plain.bad_line));
    }
    return;
  }
  if (!plain.uncertain && (plain.bad_line != 0 || !plain.missing)) {
    fail("a pKa file's error names the line at fault", shown);
  }
  const std::string missing_name(kPkaFileNames[plain.missing.value_or(0)].name);
  if (!plain.uncertain ? rest != " no line gives " + missing_name
                       : rest.rfind(" no line gives ", 0) != 0) {
    fail("a file lacking a name says which", shown);
  }
}

}  // namespace
}  // namespace solvane::fuzz

using namespace solvane;
using namespace solvane::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::setlocale(LC_ALL, "C");
  // A UTF-8 byte-order mark (EF BB BF) that an editor put first is no part of the first line.
  const std::string_view lines = text.substr(0, 3) == "\xEF\xBB\xBF" ? text.substr(3) : text;
  const Reading plain = read_plainly(lines);
  PkaSet set;
  try {
    set = pka_text_set(text, kPath);
  } catch (const UsageError& error) {
    check_message(error.what(), plain, lines_of(lines).size());
    return 0;
  }
  require(is_usable(set), "an accepted pKa file gives a set whose every pKa can be titrated");
  const BuiltinPkaSet as_builtin{"fuzz", "a set the fuzzer wrote", "the fuzzer", set, {}};
  const std::string written = pka_file_text(as_builtin);
  try {
    if (!same_set(pka_text_set(written, kPath), set)) {
      fail("a set written as a pKa file reads back as the same set", printable(written));
    }
  } catch (const UsageError& error) {
    fail("a set written as a pKa file is accepted", printable(written) + ": " + error.what());
  }
  if (plain.uncertain) return 0;
  require(plain.bad_line == 0 && !plain.missing,
          "a pKa file is accepted only when every line is a known name with a pKa or \"-\", or a "
          "terminal rule, and all nine names are given");
  if (!same_set(set, plain.set)) {
    fail("each group and terminal rule has the pKa its line gives", printable(text));
  }
  return 0;
}
