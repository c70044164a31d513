/*
 * Cuts a stream of bytes into lines, splits each into a name and a sequence, checks the sequence,
 * and hands each good line to the reader as a record of its own: ">name", a line end, the sequence
 * and a line end. `feed` may be given any chunks, since `partial_` and `after_cr_` carry an
 * unfinished line and a trailing CR over to the next call. `finish` then takes the last line and
 * ends the reader.
 */
#include "core/line_records.h"

#include "core/encoding.h"
#include "core/errors.h"
#include "core/letters.h"

namespace solvane {
namespace {

bool is_blank(char c) {
  return c == ' ' || c == '\t';
}

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

bool is_residue_letter(char c) {
  // Lower case is folded to upper before the lookup, so "kvfgr" counts too; J, O and U have index
  // 0 and fail.
  return letter_index(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c) != 0;
}

std::string_view trimmed(std::string_view line) {
  while (!line.empty() && is_blank(line.front())) line.remove_prefix(1);
  while (!line.empty() && is_blank(line.back())) line.remove_suffix(1);
  return line;
}

// A field without the blanks around it, and without one pair of double quotes, as a CSV writes
// it.
std::string_view field_of(std::string_view text) {
  text = trimmed(text);
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
    // Trimming again inside the quotes turns `" KVFGR "` into KVFGR.
    text = trimmed(text.substr(1, text.size() - 2));
  }
  return text;
}

// The character that begins at `at`, whole when it is UTF-8 of several bytes.
std::string_view character_at(std::string_view text, std::size_t at) {
  std::size_t end = at + 1;
  while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  return text.substr(at, end - at);
}

std::string quoted(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out.push_back('"');
  out.append(text);
  out.push_back('"');
  return out;
}

// The fault of one word of a sequence field (no blanks in it): a number, or residue letters.
std::optional<ListFault> word_fault(std::string_view field, std::size_t begin, std::size_t end,
                                    bool last) {
  const std::string_view word = field.substr(begin, end - begin);
  bool digits = false;
  bool letters = false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    const char c = word[i];
    // A "*" is let through only as the last byte of the last word: "KVFGR*" passes, while "KV*FGR"
    // fails at the offset of the "*".
    const bool stop = c == '*' && last && i + 1 == word.size();
    if (is_digit(c)) {
      digits = true;
    } else if (is_residue_letter(c)) {
      letters = true;
    } else if (!stop) {
      return ListFault{begin + i, quoted(character_at(word, i)) + " is no residue letter"};
    }
  }
  // "12AB" fails; a word of digits alone passes as a position number.
  if (digits && letters) {
    return ListFault{begin, quoted(word) + " mixes digits with letters"};
  }
  return std::nullopt;
}

}  // namespace

ListFields list_fields(std::string_view line) {
  line = trimmed(line);
  if (const std::size_t tab = line.find('\t'); tab != std::string_view::npos) {
    return {field_of(line.substr(0, tab)), field_of(line.substr(tab + 1))};
  }
  // Prose has commas too: a comma cuts a name only after one word, or a field in quotes.
  if (const std::size_t comma = line.find(','); comma != std::string_view::npos) {
    const std::string_view before = trimmed(line.substr(0, comma));
    const bool quoted = before.size() >= 2 && before.front() == '"' && before.back() == '"';
    // "pep1,KVFGR" and `"my pep",KVFGR` are cut; "see above, then" is not, since a blank comes
    // before its comma.
    if (quoted || before.find(' ') == std::string_view::npos) {
      return {field_of(before), field_of(line.substr(comma + 1))};
    }
  }
  return {{}, field_of(line)};
}

std::optional<ListFault> list_sequence_fault(std::string_view sequence) {
  const std::size_t last_word = [&] {
    const std::size_t end = sequence.find_last_not_of(" \t");
    // The offset where the last word begins: for "KV FGR*" the end is 6, the blank before it is at
    // 2, so 3. With no blank before it, npos + 1 wraps to 0.
    return end == std::string_view::npos ? 0 : sequence.find_last_of(" \t", end) + 1;
  }();
  for (std::size_t at = 0; at < sequence.size();) {
    if (is_blank(sequence[at])) {
      ++at;
      continue;
    }
    std::size_t end = at;
    while (end < sequence.size() && !is_blank(sequence[end])) ++end;
    if (auto fault = word_fault(sequence, at, end, at == last_word)) return fault;
    at = end;
  }
  return std::nullopt;
}

void LineRecords::feed(const char* begin, const char* end) {
  const char* p = begin;
  // The CR that ended the previous chunk and this LF make one line end.
  if (after_cr_ && p != end && *p == '\n') ++p;
  after_cr_ = false;
  while (p != end) {
    const char* stop = p;
    while (stop != end && *stop != '\r' && *stop != '\n') ++stop;
    if (stop == end) {
      partial_.append(p, stop);
      return;
    }
    // With nothing pending, the line is read in place, without a copy.
    if (partial_.empty()) {
      take_line(std::string_view(p, static_cast<std::size_t>(stop - p)));
    } else {
      partial_.append(p, stop);
      take_line(partial_);
      partial_.clear();
    }
    p = stop + 1;
    if (*stop == '\r') {
      if (p == end) {
        after_cr_ = true;
      } else if (*p == '\n') {
        ++p;
      }
    }
  }
}

void LineRecords::finish() {
  if (!partial_.empty()) take_line(partial_);
  partial_.clear();
  reader_.finish();
}

void LineRecords::take_line(std::string_view line) {
  // Blank, comment and refused lines are counted too, so the numbers match the file's lines.
  ++line_;
  if (line_ == 1) line = without_byte_order_mark(line);
  line = trimmed(line);
  if (line.empty() || line.front() == '#') return;
  // Thrown rather than refused: one title line means the whole input is a sequence file.
  if (line.front() == '>') {
    throw FileError(source() + ":" + std::to_string(line_) +
                    ": a title line: this is a sequence file, to read without --lines");
  }
  const ListFields fields = list_fields(line);
  if (const std::optional<ListFault> fault = list_sequence_fault(fields.sequence)) {
    // A refused line makes no record; with no callback it is dropped silently.
    if (refused_) refused_(line_, fault->why + std::string(kListLineHolds));
    return;
  }
  const std::string number = std::to_string(line_);
  const std::string_view name = fields.name.empty() ? std::string_view(number) : fields.name;
  record_.clear();
  record_.push_back('>');
  record_.append(name).append("\n").append(fields.sequence).append("\n");
  reader_.feed(record_.data(), record_.data() + record_.size());
}

}  // namespace solvane
