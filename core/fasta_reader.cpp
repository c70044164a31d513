#include "core/fasta_reader.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <vector>

#include "core/encoding.h"
#include "core/errors.h"
#include "core/letters.h"
#include "core/predicted_pi.h"
#include "core/texts.h"

namespace solvane {
namespace {

// A byte whose count a record needs: one that upper-cases to a side chain's letter (its place in
// Record::side_chains), or a line end (kLineEnd), which the body length leaves out.
constexpr std::size_t kLineEnd = kSideChainLetters.size();
struct Tracked {
  unsigned char byte;
  std::size_t slot;
};

struct TrackedBytes {
  std::array<Tracked, FastaReader::kMostTracked> bytes{};
  std::size_t size = 0;
};

TrackedBytes make_tracked() {
  TrackedBytes tracked;
  tracked.bytes[tracked.size++] = {'\r', kLineEnd};
  tracked.bytes[tracked.size++] = {'\n', kLineEnd};
  for (int b = 0; b < 256; ++b) {
    const std::string upper = cp1252_upper(std::string(1, static_cast<char>(b)));
    const int letter = letter_index(upper[0]);
    for (std::size_t slot = 0; slot < kSideChainLetters.size(); ++slot) {
      if (letter == kSideChainLetters[slot] && tracked.size < FastaReader::kMostTracked) {
        tracked.bytes[tracked.size++] = {static_cast<unsigned char>(b), slot};
      }
    }
  }
  return tracked;
}

// The upper-case one-letter code of every byte that reads as a residue, 0 for the others.
const std::array<char, 256>& residue_codes() {
  static const std::array<char, 256> codes = [] {
    std::array<char, 256> table{};
    for (int b = 0; b < 256; ++b) {
      const char upper = cp1252_upper(std::string(1, static_cast<char>(b)))[0];
      if (letter_index(upper) != 0) table[b] = upper;
    }
    return table;
  }();
  return codes;
}

// The upper-case letter of every byte that is a residue (a letter of either case), 0 for the
// others: the letters a record keeps for the peptide model.
const std::array<char, 256>& residue_letters() {
  static const std::array<char, 256> letters = [] {
    std::array<char, 256> table{};
    for (int c = 'A'; c <= 'Z'; ++c) table[c] = table[c - 'A' + 'a'] = static_cast<char>(c);
    return table;
  }();
  return letters;
}

// For the first residues: the side chain's place in Record::side_chains of every byte that is a
// letter once upper-cased, kNoSideChain for the other letters, kNotALetter for the rest.
constexpr std::int8_t kNotALetter = -2;
constexpr std::int8_t kNoSideChain = -1;

const std::array<std::int8_t, 256>& leading_slots() {
  static const std::array<std::int8_t, 256> slots = [] {
    std::array<std::int8_t, 256> table{};
    table.fill(kNotALetter);
    for (int b = 0; b < 256; ++b) {
      const char upper = cp1252_upper(std::string(1, static_cast<char>(b)))[0];
      if (upper < 'A' || upper > 'Z') continue;
      table[b] = kNoSideChain;
      for (std::size_t slot = 0; slot < kSideChainLetters.size(); ++slot) {
        if (letter_index(upper) == kSideChainLetters[slot])
          table[b] = static_cast<std::int8_t>(slot);
      }
    }
    return table;
  }();
  return slots;
}

const TrackedBytes& tracked_bytes() {
  static const TrackedBytes tracked = make_tracked();
  return tracked;
}

bool is_line_end(char c) {
  return c == '\r' || c == '\n';
}

bool is_blank(char c) {
  return c == ' ' || c == '\t';
}

// The byte at which a name stops: a blank, or a control character, which is shown as "?".
bool ends_or_controls(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte <= 0x20 || byte == 0x7F;
}

// The first blank or control character of [p, end), or end. Eight bytes at a time: a name is a
// few dozen bytes, too short for a library scan to repay its call, and long enough for one byte
// at a time to show.
const char* find_stop(const char* p, const char* end) {
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  constexpr std::uint64_t kHighs = 0x8080808080808080;
  // Non-zero when some byte of `word` is below `bound` (at most 128), or equals `byte`.
  const auto below = [](std::uint64_t word, unsigned char bound) {
    return (word - kOnes * bound) & ~word & kHighs;
  };
  const auto holds = [&](std::uint64_t word, unsigned char byte) {
    return below(word ^ (kOnes * byte), 1);
  };
  for (std::uint64_t word = 0; end - p >= 8; p += 8) {
    std::memcpy(&word, p, sizeof word);
    if ((below(word, 0x21) | holds(word, 0x7F)) != 0) break;
  }
  while (p != end && !ends_or_controls(*p)) ++p;
  return p;
}

// The first CR or LF of [p, end), or end. Titles are long enough for two library scans to beat
// one look at every byte.
const char* find_line_end(const char* p, const char* end) {
  const auto* lf = static_cast<const char*>(std::memchr(p, '\n', end - p));
  const char* stop = lf == nullptr ? end : lf;
  const auto* cr = static_cast<const char*>(std::memchr(p, '\r', stop - p));
  return cr == nullptr ? stop : cr;
}

}  // namespace

FastaReader::FastaReader(std::string source, std::function<void(const Record&)> on_record)
    : source_(std::move(source)), on_record_(std::move(on_record)) {}

void FastaReader::feed(const char* begin, const char* end) {
  if (begin == end) return;
  chunk_begin_ = begin;
  const char* p = begin;
  if (state_ == State::kStart) {
    p = skip_byte_order_mark(p, end);
    if (p == end) return;
    if (*p != '>') {
      // Text without any title could be a plain list of sequences; binary bytes cannot.
      const auto size = static_cast<std::size_t>(end - p);
      const bool list = !std::memchr(p, '>', size) && !std::memchr(p, '\0', size);
      throw TitleMissing(source_ + ": does not begin with \">\", not a sequence file", list);
    }
    begin_record();
    ++p;
  }
  while (p != end) p = state_ == State::kTitle ? take_title(p, end) : take_body(p, end);
  before_chunk_ = end[-1];
}

// Text editors on some systems put the UTF-8 byte-order mark first; like other text tools, the
// reader passes over it, even when it arrives a byte at a time.
const char* FastaReader::skip_byte_order_mark(const char* p, const char* end) {
  constexpr std::string_view kMark = kByteOrderMark;
  while (p != end && mark_bytes_ < kMark.size()) {
    if (*p == kMark[mark_bytes_]) {
      ++mark_bytes_;
      ++p;
    } else if (mark_bytes_ == 0) {
      mark_bytes_ = kMark.size();  // no mark: only the file's first bytes could hold one
    } else {
      throw_not_a_sequence_file();
    }
  }
  return p;
}

void FastaReader::throw_not_a_sequence_file() const {
  throw FileError(source_ + ": does not begin with \">\", not a sequence file");
}

void FastaReader::finish() {
  const bool part_of_a_mark = mark_bytes_ > 0 && mark_bytes_ < 3;
  if (state_ == State::kStart && part_of_a_mark) throw_not_a_sequence_file();
  if (state_ == State::kStart) throw FileError(source_ + ": " + std::string(texts::kEmptyFile));
  finish_record();
}

void read_whole_input(ByteReader& reader, int fd, std::size_t chunk,
                      const std::function<void(std::uint64_t)>& on_chunk) {
  std::vector<char> buffer(chunk);
  std::uint64_t total = 0;
  for (;;) {
    const ssize_t got = ::read(fd, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw FileError(reader.source() + ": " + system_error_text(errno));
    if (got == 0) break;
    reader.feed(buffer.data(), buffer.data() + got);
    total += static_cast<std::uint64_t>(got);
    if (on_chunk) on_chunk(total);
  }
  reader.finish();
}

const char* FastaReader::take_title(const char* p, const char* end) {
  const char* line_end = find_line_end(p, end);
  if (!name_done_) take_name(p, line_end);
  if (line_end == end) return end;
  state_ = State::kBody;
  return line_end + 1;
}

// The first word of the title, which may arrive in pieces when the title spans two chunks.
void FastaReader::take_name(const char* p, const char* end) {
  if (name_.empty()) {
    while (p != end && is_blank(*p)) ++p;
  }
  const char* stop = find_stop(p, end);
  // A control character would drive the user's terminal or break the table's columns.
  while (stop != end && !is_blank(*stop)) {
    static constexpr char kShown[] = "?";
    append_to_name(p, stop);
    append_to_name(kShown, kShown + 1);
    p = stop + 1;
    stop = find_stop(p, end);
  }
  append_to_name(p, stop);
  name_done_ = stop != end;
}

// Everything up to the next ">" that begins a line is body; line ends are counted with it and
// left out of the length afterwards, so the body is never copied.
const char* FastaReader::take_body(const char* p, const char* end) {
  for (const char* from = p;;) {
    const auto* mark = static_cast<const char*>(std::memchr(from, '>', end - from));
    if (mark == nullptr) {
      add_body(p, end);
      return end;
    }
    if (at_line_start(mark)) {
      add_body(p, mark);
      finish_record();
      begin_record();
      return mark + 1;
    }
    from = mark + 1;
  }
}

void FastaReader::add_body(const char* begin, const char* end) {
  note_ends(begin, end);
  if (leading_left_ > 0) count_leading(begin, end);
  if (letters_whole_ && letters_wanted_ > 0) keep_residue_letters(begin, end);
  counts_.add(begin, end);
  body_bytes_ += static_cast<std::uint64_t>(end - begin);
  if (on_body_ && begin != end) on_body_(std::string_view(begin, end - begin));
}

// The first residue of the body, once; the last one so far. Both look at a byte or two of a
// typical piece.
void FastaReader::note_ends(const char* begin, const char* end) {
  const std::array<char, 256>& codes = residue_codes();
  const auto code = [&codes](char c) { return codes[static_cast<unsigned char>(c)]; };
  for (const char* p = end; p != begin; --p) {
    if (code(p[-1]) == 0) continue;
    ends_.last = code(p[-1]);
    for (const char* q = begin; ends_.first == 0; ++q) ends_.first = code(*q);
    return;
  }
}

void FastaReader::append_to_name(const char* begin, const char* end) {
  name_.append(begin,
               std::min<std::size_t>(end - begin, kMaxName - std::min(kMaxName, name_.size())));
}

// The first residues, letters of any kind, and the side chains among them.
void FastaReader::count_leading(const char* begin, const char* end) {
  const std::array<std::int8_t, 256>& slots = leading_slots();
  for (const char* p = begin; p != end && leading_left_ > 0; ++p) {
    const std::int8_t slot = slots[static_cast<unsigned char>(*p)];
    if (slot == kNotALetter) continue;
    --leading_left_;
    if (slot >= 0) ++leading_[static_cast<std::size_t>(slot)];
  }
}

void FastaReader::keep_residue_letters(const char* begin, const char* end) {
  const std::array<char, 256>& upper = residue_letters();
  for (const char* p = begin; p != end; ++p) {
    const char letter = upper[static_cast<unsigned char>(*p)];
    if (letter == 0) continue;
    if (letters_.size() + 1 >= letters_wanted_) {
      letters_whole_ = false;  // too long for the letters to be wanted
      letters_.clear();
      return;
    }
    letters_.push_back(letter);
  }
}

bool FastaReader::at_line_start(const char* p) const {
  return is_line_end(p == chunk_begin_ ? before_chunk_ : p[-1]);
}

void FastaReader::begin_record() {
  state_ = State::kTitle;
  name_.clear();
  name_done_ = false;
  ends_ = {};
  leading_ = {};
  leading_left_ = leading_wanted_;
  letters_.clear();
  letters_whole_ = true;
  body_bytes_ = 0;
}

// Titles are never counted, so the counts at the end of one body are those at the start of the
// next: one look at the tracked bytes per record is enough.
void FastaReader::finish_record() {
  Record record;
  record.name = name_;
  record.ends = ends_;
  record.leading_side_chains = leading_;
  // One more place after the side chains collects the line ends.
  std::array<std::uint64_t, kSideChainLetters.size() + 1> found{};
  const TrackedBytes& tracked = tracked_bytes();
  for (std::size_t i = 0; i < tracked.size; ++i) {
    const std::uint64_t total = counts_.of(tracked.bytes[i].byte);
    found[tracked.bytes[i].slot] += total - counted_before_[i];
    counted_before_[i] = total;
  }
  std::copy_n(found.begin(), kSideChainLetters.size(), record.side_chains.begin());
  record.length = body_bytes_ - found.back();
  record.residues = count_new_letters();
  if (letters_whole_) record.letters = letters_;
  on_record_(record);
}

// The letters of either case counted since the last call: a record's residues, whatever digits,
// blanks or signs its body holds.
std::uint64_t FastaReader::count_new_letters() {
  std::uint64_t letters = 0;
  for (std::size_t i = 0; i < letters_before_.size(); ++i) {
    const auto byte = static_cast<unsigned char>(i < 26 ? 'A' + i : 'a' + (i - 26));
    const std::uint64_t total = counts_.of(byte);
    letters += total - letters_before_[i];
    letters_before_[i] = total;
  }
  return letters;
}

GroupCounts Record::counts(const ChainSettings& chain) const {
  GroupCounts counts{};
  write_counts(counts, chain);
  return counts;
}

void Record::write_counts(GroupCounts& counts, const ChainSettings& chain) const {
  for (std::size_t slot = 0; slot < side_chains.size(); ++slot) {
    counts[kSideChainGroups[slot]] = static_cast<double>(side_chains[slot]);
  }
  apply_chain(counts, chain);
}

Composition Record::composition() const {
  Composition counts{};
  for (std::size_t slot = 0; slot < side_chains.size(); ++slot) {
    counts[kSideChainLetters[slot]] = static_cast<std::int64_t>(side_chains[slot]);
  }
  return counts;
}

Composition Record::leading_composition() const {
  Composition counts{};
  for (std::size_t slot = 0; slot < leading_side_chains.size(); ++slot) {
    counts[kSideChainLetters[slot]] = leading_side_chains[slot];
  }
  return counts;
}

ChainContent Record::content() const {
  ChainContent content;
  content.composition = composition();
  content.ends = ends;
  content.leading = leading_composition();
  content.length = static_cast<std::int64_t>(length);
  content.residues = static_cast<std::int64_t>(residues);
  content.letters = letters;
  return content;
}

std::uint64_t Record::count_of(PkaGroup group) const {
  for (std::size_t slot = 0; slot < side_chains.size(); ++slot) {
    if (kSideChainGroups[slot] == group) return side_chains[slot];
  }
  return 0;
}

}  // namespace solvane
