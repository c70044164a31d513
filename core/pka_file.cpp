/*
 * Reads a pKa file's text into a PkaSet and writes a built-in set back out as such text.
 * pka_text_set splits the text into lines and hands each, with its number, to one PkaFileReader.
 * The reader strips comments, checks each name, value and rule, and records which groups were
 * given; finish then demands all nine. Any problem throws UsageError led by the path and line.
 * pka_file_text writes shortest round-trip digits, so its output reads back to the same values.
 */
#include "core/pka_file.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "core/encoding.h"
#include "core/errors.h"
#include "core/letters.h"
#include "core/number_reading.h"
#include "core/pka_table.h"
#include "core/plain_numbers.h"
#include "core/text_format.h"

namespace solvane {
namespace {

// Finds the name's position in kPkaFileNames regardless of case, so "c" and "NTERM" are both
// found; any other word gives nothing.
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
    // A CR LF pair is one break, and a lone CR or LF is another. A final break adds no empty line,
    // so "a\r\nb\n" gives "a" and "b".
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
  const auto [end, error] = read_number(word.data(), word.data() + word.size(), value);
  // The whole word must be the number. "7.4x" leaves text unread, and "inf" or "nan" read but are
  // not finite, so all three are refused.
  if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

// Messages quote what the file holds, but never more than a line's worth of it, and no byte
// that would cut the message short or drive the terminal: those are written as escapes.
std::string quoted(std::string_view text) {
  constexpr std::size_t kLongest = 40;
  std::string out = "\"";
  for (const char c : text.substr(0, kLongest)) out.append(printable(c));
  if (text.size() > kLongest) out.append("...");
  return out + "\"";
}

}  // namespace

std::string builtin_set_names() {
  const auto& sets = builtin_pka_sets();
  std::string names;
  for (std::size_t i = 0; i < sets.size(); ++i) {
    // With three sets, the second is led by ", " and the last by " or ", giving "a, b or c"; a
    // single set is its name alone.
    if (i > 0) names += i + 1 == sets.size() ? " or " : ", ";
    names += sets[i].name;
  }
  return names;
}

const BuiltinPkaSet& builtin_pka_set(std::string_view name) {
  if (const BuiltinPkaSet* set = find_builtin_pka_set(name)) return *set;
  throw UsageError("unknown pKa set " + quoted(name) + ": use " + builtin_set_names());
}

PkaSet named_pka_set(std::string_view name) {
  return builtin_pka_set(name).values;
}

namespace {

// One line of a pKa file: "name value", or "nterm|cterm residue value" for a terminal rule; a
// value "-" leaves a group out. A "#" starts a comment, at the start of a line or after a word.
class PkaFileReader {
 public:
  explicit PkaFileReader(const std::string& path) : path_(path) {}

  void take_line(std::string_view line, std::size_t number) {
    where_ = path_ + ":" + std::to_string(number) + ": ";
    std::vector<std::string_view> words = split_words(line);
    // A word that begins with "#" and every word after it are dropped, so "a#b" stays one word
    // while "K 10.5 # note" keeps two.
    const auto comment = std::find_if(words.begin(), words.end(),
                                      [](std::string_view w) { return w.front() == '#'; });
    words.erase(comment, words.end());
    if (words.empty()) return;
    const std::optional<std::size_t> named = file_name_of(words[0]);
    if (!named) {
      fail("unknown name " + quoted(words[0]) + ": use nterm, cterm, C, D, E, H, K, R or Y");
    }
    const PkaGroup group = kPkaFileNames[*named].group;
    const bool terminal = group == GROUP_NTERM || group == GROUP_CTERM;
    // Three words make a rule only for nterm and cterm; any other count, or three words for a
    // side-chain group, fails below. A rule does not count as giving the group's own value.
    if (words.size() == 3 && terminal) return take_rule(group, words[0], words[1], words[2]);
    if (words.size() != 2) fail("expected \"name value\" or \"nterm|cterm residue value\"");
    if (given_[group]) fail(quoted(words[0]) + " is given twice");
    given_[group] = true;
    // A "-" still marks the group as given but leaves its value empty, so the group does not
    // titrate.
    if (words[1] != "-") set_.pka[group] = pka_value(words[1]);
  }

  PkaSet finish() const {
    for (const PkaFileName& name : kPkaFileNames) {
      if (!given_[name.group])
        throw UsageError(path_ + ": no line gives " + std::string(name.name));
    }
    return set_;
  }

 private:
  [[noreturn]] void fail(const std::string& why) const { throw UsageError(where_ + why); }

  double pka_value(std::string_view word) const {
    const std::optional<double> value = finite_number(word);
    if (!value) fail(quoted(word) + " is not a pKa value");
    if (!is_usable_pka(*value)) {
      fail(quoted(word) + ": a pKa value is out of range: give one from " + pka_range_text());
    }
    return *value;
  }

  void take_rule(PkaGroup group, std::string_view name, std::string_view residue,
                 std::string_view value) {
    const bool one_letter = residue.size() == 1 && letter_index(residue[0]) != 0;
    if (!one_letter) {
      fail("no residue " + quoted(residue) + ": a rule names one upper-case one-letter code");
    }
    TerminalRule& rule = group == GROUP_NTERM ? set_.nterm_by_first : set_.cterm_by_last;
    // The slot is the letter's distance from 'A', 0 for A to 25 for Z, in the rule of the terminus
    // being read.
    std::optional<double>& slot = rule[static_cast<std::size_t>(residue[0] - 'A')];
    if (slot) fail(quoted(std::string(name) + " " + std::string(residue)) + " is given twice");
    // Unlike a group's value, a rule cannot be "-": an empty slot already means the group's own
    // value holds.
    if (value == "-") fail("a rule needs a pKa value, not \"-\"");
    slot = pka_value(value);
  }

  std::string path_;
  // Rebuilt for each line as "path:number: ", it is the prefix of every message that fail throws.
  std::string where_;
  PkaSet set_;
  // Records, by PkaGroup, which groups have had their own line; rules never set it.
  std::array<bool, kPkaGroups> given_{};
};

}  // namespace

PkaSet pka_text_set(std::string_view text, const std::string& path) {
  // A byte-order mark, as some editors write first, is no part of the first line.
  text = without_byte_order_mark(text);
  PkaFileReader reader(path);
  const std::vector<std::string_view> lines = split_lines(text);
  // Lines are numbered from 1 and read in order, so the first faulty line is the one reported.
  for (std::size_t n = 0; n < lines.size(); ++n) reader.take_line(lines[n], n + 1);
  return reader.finish();
}

std::string pka_file_text(const BuiltinPkaSet& set) {
  std::string text = "# " + std::string(set.name) + ": " + std::string(set.summary) + "\n# " +
                     std::string(set.source) + "\n";
  for (const PkaFileName& name : kPkaFileNames) {
    text.append(name.name).push_back(' ');
    // append_exact writes the shortest digits that read back as the same double, so pka_text_set
    // gives this set's values again.
    if (const std::optional<double> pka = set.values.pka[name.group]) {
      append_exact(text, *pka);
    } else {
      // Read back, the "#" starts a comment and leaves "-" alone as the value.
      text.append("-  # does not titrate");
    }
    text.push_back('\n');
  }
  const auto rules = [&](const TerminalRule& rule, std::string_view terminus) {
    for (std::size_t r = 0; r < rule.size(); ++r) {
      if (!rule[r]) continue;
      text.append(terminus).append(" ").push_back(static_cast<char>('A' + r));
      text.push_back(' ');
      append_exact(text, *rule[r]);
      text.push_back('\n');
    }
  };
  // Rules follow the nine groups, nterm before cterm, each by residue from A to Z; the "# " header
  // lines read back as comments.
  rules(set.values.nterm_by_first, "nterm");
  rules(set.values.cterm_by_last, "cterm");
  return text;
}

}  // namespace solvane
