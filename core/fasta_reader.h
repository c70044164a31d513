// Streams multi-record sequence files: each record's name, body length and side-chain counts,
// read the way the desktop program reads a whole file's body, with memory that does not grow
// with the input.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/byte_counts.h"
#include "core/charge_terms.h"
#include "core/predicted_pi.h"
#include "core/titration.h"

namespace solvane {

// The side chains a charge depends on, in the order of Record::side_chains: their letters, and
// their groups.
inline constexpr std::array<int, 7> kSideChainLetters = {LETTER_C, LETTER_D, LETTER_E, LETTER_H,
                                                         LETTER_K, LETTER_R, LETTER_Y};
inline constexpr std::array<PkaGroup, 7> kSideChainGroups = {
    GROUP_CYS, GROUP_ASP, GROUP_GLU, GROUP_HIS, GROUP_LYS, GROUP_ARG, GROUP_TYR};

struct Record {
  std::string_view name;       // the title's first word, without ">"; control characters as "?"
  std::uint64_t length = 0;    // characters of the body, line ends left out
  std::uint64_t residues = 0;  // of those, the letters: what the length column counts
  // Counted on the upper-cased body. Kept small: records are copied from thread to thread.
  std::array<std::uint64_t, kSideChainLetters.size()> side_chains{};
  // The same among the first residues, as many as the predicted pI looks at; counted only for
  // a reader asked to (FastaReader::count_leading_residues).
  std::array<std::uint16_t, kSideChainLetters.size()> leading_side_chains{};
  Termini ends;  // the first and last residues, upper-cased
  // Every residue, upper-cased, when the reader keeps them (FastaReader::keep_letters) and the
  // record is short enough; empty otherwise.
  std::string_view letters;

  // The counts of the groups of a chain with these settings.
  GroupCounts counts(const ChainSettings& chain = {}) const;
  // The same, written into `counts`.
  void write_counts(GroupCounts& counts, const ChainSettings& chain) const;
  std::uint64_t count_of(PkaGroup group) const;
  // The counts as compositions, of the whole body and of its first residues.
  Composition composition() const;
  Composition leading_composition() const;
  // What a titration of the record needs of it, as the reader counted it.
  ChainContent content() const;
};

// What takes an input's bytes in order, then its end: a reader of sequence files, or of plain
// lists that it turns into one.
class ByteReader {
 public:
  virtual ~ByteReader() = default;
  virtual void feed(const char* begin, const char* end) = 0;
  virtual void finish() = 0;
  // The input, as messages name it.
  virtual const std::string& source() const = 0;
};

class FastaReader : public ByteReader {
 public:
  static constexpr std::size_t kDefaultChunk = 256 * 1024;
  // Longer names are cut: a title line of any length must not make memory grow.
  static constexpr std::size_t kMaxName = 4096;
  // The bytes a record needs: a side chain's letter in either case, and the two line ends.
  static constexpr std::size_t kMostTracked = 2 * kSideChainLetters.size() + 2;

  // `source` names the input in messages; every record goes to `on_record`, in order.
  FastaReader(std::string source, std::function<void(const Record&)> on_record);

  // Hands every piece of body text, line ends included, to `on_body` as it is read: for runs
  // that need the letters themselves, not only their counts.
  void keep_body(std::function<void(std::string_view piece)> on_body) {
    on_body_ = std::move(on_body);
  }

  // Counts the side chains among each record's first residues too, for the predicted pI.
  void count_leading_residues() { leading_wanted_ = leading_residues(); }
  // Keeps the residues of records of fewer than `most` residues, for the peptide model.
  void keep_letters(std::uint64_t most) { letters_wanted_ = most; }

  // The next bytes of the input. Throws FileError when it does not begin with ">".
  void feed(const char* begin, const char* end) override;
  // The end of the input: hands on the last record. Throws FileError when there was none.
  void finish() override;

  const std::string& source() const override { return source_; }

 private:
  enum class State { kStart, kTitle, kBody };

  const char* skip_byte_order_mark(const char* p, const char* end);
  [[noreturn]] void throw_not_a_sequence_file() const;
  const char* take_title(const char* p, const char* end);
  void take_name(const char* p, const char* end);
  void append_to_name(const char* begin, const char* end);
  void note_ends(const char* begin, const char* end);
  void count_leading(const char* begin, const char* end);
  void keep_residue_letters(const char* begin, const char* end);
  const char* take_body(const char* p, const char* end);
  void add_body(const char* begin, const char* end);
  bool at_line_start(const char* p) const;
  void begin_record();
  void finish_record();
  std::uint64_t count_new_letters();

  std::string source_;
  std::function<void(const Record&)> on_record_;
  std::function<void(std::string_view)> on_body_;
  State state_ = State::kStart;
  std::size_t mark_bytes_ = 0;  // of a byte-order mark, read at the start
  ByteCounts counts_;
  std::array<std::uint64_t, kMostTracked> counted_before_{};
  std::array<std::uint64_t, 52> letters_before_{};  // A-Z then a-z
  std::uint64_t body_bytes_ = 0;
  std::string name_;
  bool name_done_ = false;
  Termini ends_;
  std::array<std::uint16_t, kSideChainLetters.size()> leading_{};
  int leading_wanted_ = 0;            // first residues to count in each record
  int leading_left_ = 0;              // of those, the ones still to come
  std::uint64_t letters_wanted_ = 0;  // records of fewer residues keep their letters
  std::string letters_;               // of the record being read, while it is short enough
  bool letters_whole_ = true;
  const char* chunk_begin_ = nullptr;
  char before_chunk_ = '\n';  // the last byte of the previous chunk
};

// Reads `fd` to its end in reads of `chunk` bytes, feeds them to `reader` and finishes it;
// `on_chunk` learns the bytes read so far after each read. Throws FileError when the input
// cannot be read.
void read_whole_input(ByteReader& reader, int fd, std::size_t chunk = FastaReader::kDefaultChunk,
                      const std::function<void(std::uint64_t)>& on_chunk = {});

}  // namespace solvane
