// solvane-titrate's reader on the input fed whole, in pieces whose sizes the input draws, and
// one byte at a time: the records must not depend on where a read happens to stop, and must be
// those a plain reader of the whole text finds.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cli/errors.h"
#include "core/encoding.h"
#include "core/fasta_reader.h"
#include "core/letters.h"
#include "core/predicted_pi.h"
#include "property.h"

namespace solvane::fuzz {
namespace {

using solvane::FastaReader;
using solvane::kSideChainLetters;

struct Read {
  std::string name;
  std::uint64_t length = 0;
  std::array<std::uint64_t, kSideChainLetters.size()> side_chains{};
  std::array<std::uint16_t, kSideChainLetters.size()> leading_side_chains{};
  char first = 0;
  char last = 0;
  std::string body;  // as keep_body() handed it on, line ends included
  bool operator==(const Read&) const = default;
};

struct Outcome {
  std::vector<Read> records;
  std::string error;  // the FileError's message, empty when none was thrown
  bool operator==(const Outcome&) const = default;
};

std::string describe(const Outcome& outcome) {
  std::string text = std::to_string(outcome.records.size()) + " records";
  for (const Read& r : outcome.records) {
    text += "; " + printable(r.name, 40) + " length " + std::to_string(r.length) + " CDEHKRY";
    for (std::uint64_t n : r.side_chains) text += " " + std::to_string(n);
    text += ", first ones";
    for (std::uint16_t n : r.leading_side_chains) text += " " + std::to_string(n);
    text += ", ends " + printable(std::string{r.first, r.last});
  }
  if (!outcome.error.empty()) text += "; error " + printable(outcome.error);
  return text;
}

const std::string kSource = "fuzz.fasta";

// Feeds `text` in pieces of the sizes `next_size` gives, then finishes. A piece of 0 bytes is
// fed as such, and the byte after it alone.
template <typename NextSize>
Outcome read_in_pieces(std::string_view text, NextSize next_size) {
  Outcome outcome;
  std::string body;
  FastaReader reader(kSource, [&](const Record& r) {
    outcome.records.push_back({std::string(r.name), r.length, r.side_chains, r.leading_side_chains,
                               r.ends.first, r.ends.last, body});
    body.clear();
  });
  reader.keep_body([&](std::string_view piece) { body += piece; });
  reader.count_leading_residues();  // as solvane-titrate --predicted does
  try {
    for (std::size_t at = 0; at < text.size();) {
      std::size_t size = std::min(next_size(), text.size() - at);
      if (size == 0) {
        reader.feed(text.data() + at, text.data() + at);
        size = 1;
      }
      reader.feed(text.data() + at, text.data() + at + size);
      at += size;
    }
    reader.finish();
  } catch (const FileError& error) {
    outcome.error = error.what();
  }
  return outcome;
}

bool is_line_end(char c) {
  return c == '\r' || c == '\n';
}

// The records as a reader of the whole text sees them: a record starts at each ">" that begins
// the text or a line, its name is the title's first word with its control characters shown as
// "?", its body runs to the next record. Its ends are the first and last bytes of the body that
// upper-case to a one-letter code; its first residues, the first bytes that upper-case to any
// letter. A UTF-8 byte-order mark (EF BB BF) at the very start is no part of the text; a part of
// one is. Only whether there is an error is known here, not its words.
struct Expected {
  std::vector<Read> records;
  bool error = false;
};

Expected read_whole(std::string_view text) {
  Expected expected;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  if (text.empty() || text[0] != '>') {
    expected.error = true;
    return expected;
  }
  std::size_t at = 0;
  while (at < text.size()) {
    Read record;
    std::size_t title_end = at + 1;
    while (title_end < text.size() && !is_line_end(text[title_end])) ++title_end;
    const std::string_view title = text.substr(at + 1, title_end - at - 1);
    const std::size_t first = std::min(title.find_first_not_of(" \t"), title.size());
    const std::size_t last = std::min(title.find_first_of(" \t", first), title.size());
    for (char c : title.substr(first, last - first)) {
      const auto byte = static_cast<unsigned char>(c);
      record.name.push_back(byte < 0x20 || byte == 0x7F ? '?' : c);
    }
    record.name.resize(std::min(record.name.size(), FastaReader::kMaxName));

    const std::size_t body_start = std::min(title_end + 1, text.size());
    std::size_t body_end = body_start;
    while (body_end < text.size() && !(text[body_end] == '>' && is_line_end(text[body_end - 1]))) {
      ++body_end;
    }
    record.body = text.substr(body_start, body_end - body_start);
    int leading_left = leading_residues();
    for (char c : record.body) {
      if (is_line_end(c)) continue;
      ++record.length;
      const char upper = cp1252_upper(std::string(1, c))[0];
      const bool residue = upper >= 'A' && upper <= 'Z';
      const int letter = letter_index(upper);
      if (letter != 0) {
        if (record.first == 0) record.first = upper;
        record.last = upper;
      }
      for (std::size_t slot = 0; slot < kSideChainLetters.size(); ++slot) {
        if (letter != kSideChainLetters[slot]) continue;
        ++record.side_chains[slot];
        if (leading_left > 0) ++record.leading_side_chains[slot];
      }
      if (residue && leading_left > 0) --leading_left;
    }
    expected.records.push_back(record);
    at = body_end;
  }
  return expected;
}

}  // namespace
}  // namespace solvane::fuzz

using namespace solvane::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const Outcome whole = read_in_pieces(text, [&] { return text.size(); });
  const Outcome bytes = read_in_pieces(text, [] { return std::size_t{1}; });
  // Piece sizes from 0 to 64, read off the input itself.
  std::size_t pieces = 0;
  const Outcome drawn = read_in_pieces(text, [&] {
    const auto byte = static_cast<unsigned char>(text[(pieces++ * 7919) % text.size()]);
    return std::size_t{byte % 65u};
  });

  if (!(bytes == whole)) {
    fail("one byte at a time reads what the whole input reads",
         describe(bytes) + " against " + describe(whole));
  }
  if (!(drawn == whole)) {
    fail("pieces of any size read what the whole input reads",
         describe(drawn) + " against " + describe(whole));
  }

  const Expected expected = read_whole(text);
  if (expected.error) {
    require(whole.records.empty() && !whole.error.empty(),
            "an input that does not begin with \">\" is refused with no record");
    require(whole.error.rfind(kSource + ": ", 0) == 0, "the error names the input");
    return 0;
  }
  require(whole.error.empty(), "an input that begins with \">\" is read without error");
  if (whole.records != expected.records) {
    fail("the records are those a reader of the whole text finds",
         describe(whole) + " where a whole reading finds " +
             describe(Outcome{expected.records, {}}));
  }
  return 0;
}
