// A plain list of sequences, one per line, as peptide lists usually come: "KVFGR", or a name and
// its sequence after a tab or a comma ("pep1<TAB>KVFGR", "pep1,KVFGR"). Each line that holds a
// sequence becomes a record, named by its name or else its line number, read as a sequence
// file's record would be. A line that holds anything else is refused, alone.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/fasta_reader.h"

namespace solvane {

// A line of a list, without the blanks around it, cut into its name and its sequence: at its
// first tab, or else at its first
// comma after a single word or a field in double quotes (prose has commas too); each field
// without the blanks around it and one pair of double quotes. Any other line holds a sequence
// alone.
struct ListFields {
  std::string_view name;
  std::string_view sequence;
};
ListFields list_fields(std::string_view line);

// Why a list's sequence field is no sequence: where (a byte offset in the field) and in words,
// such as "\"-\" is no residue letter". A sequence holds the residue letters of the program's
// alphabet in either case (not J, O or U) and blanks; a word of digits alone is a position
// number, passed over, and one "*" may end the sequence, as a stop.
struct ListFault {
  std::size_t at = 0;
  std::string why;
};
std::optional<ListFault> list_sequence_fault(std::string_view sequence);

// After a fault, what a list's line should hold.
inline constexpr std::string_view kListLineHolds =
    "; a line of a list holds a sequence, or a name and its sequence after a tab or a comma";

// What the refusal of an input without a title line adds when the input holds text without any
// ">", as a list of sequences does: how the front end reads a list (`list_option`, "--lines").
std::string list_hint(std::string_view list_option);

class LineRecords : public ByteReader {
 public:
  // Told of each line refused, by its number and why.
  using Refusal = std::function<void(std::uint64_t line, const std::string& why)>;

  // The records go to `reader`, which names the input in its messages; refused lines to
  // `refused`, and the reading goes on. `list_option` is how the front end asks for a list
  // ("--lines"), which a message about a sequence file read as a list names.
  LineRecords(FastaReader& reader, Refusal refused, std::string list_option)
      : reader_(reader), refused_(std::move(refused)), list_option_(std::move(list_option)) {}

  // Blank lines and lines that begin with "#" hold no sequence; a line ends at CR LF, CR or LF.
  // Throws FileError for a line that begins with ">": a sequence file read as a list.
  void feed(const char* begin, const char* end) override;
  // The last line, which needs no line end; then the reader's end. Throws FileError when no line
  // held a sequence.
  void finish() override;
  const std::string& source() const override { return reader_.source(); }

 private:
  void take_line(std::string_view line);

  FastaReader& reader_;
  Refusal refused_;
  std::string list_option_;
  std::string partial_;  // a line cut by the end of a chunk
  std::uint64_t line_ = 0;
  bool after_cr_ = false;  // the last byte seen was a CR: a LF right after it ends nothing
  std::string record_;     // room for one record's text
};

}  // namespace solvane
