// A plain list of sequences, one per line, as peptide lists usually come: each line that holds a
// sequence becomes a record named by its line number, read as a sequence file's record would be.
#pragma once

#include <cstdint>
#include <string>

#include "core/fasta_reader.h"

namespace solvane {

class LineRecords : public ByteReader {
 public:
  // The records go to `reader`, which names the input in its messages.
  explicit LineRecords(FastaReader& reader) : reader_(reader) {}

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
  std::string partial_;  // a line cut by the end of a chunk
  std::uint64_t line_ = 0;
  bool after_cr_ = false;  // the last byte seen was a CR: a LF right after it ends nothing
  std::string record_;     // room for one record's text
};

}  // namespace solvane
