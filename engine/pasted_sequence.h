// A sequence pasted from the clipboard: the text the user copied, read as FASTA records or as bare
// one-letter codes, and the sequence file the program writes of it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace solvane {

struct PastedRecord {
  std::string title;     // UTF-8, without ">" and the blanks that end it; "sequence" for bare codes
  std::string residues;  // its one-letter codes, upper-cased, and nothing else
};

// What the clipboard's text holds: its records, each with at least one residue, in their order;
// or, when there is none, why, in words for the user.
struct PastedSequence {
  std::vector<PastedRecord> records;
  std::string refusal;  // empty when `records` holds one or more
};

// Reads the clipboard's text, UTF-8. A line whose first character other than blanks is ">" is a
// title line that starts a record; the lines after it are bodies, whose letters are the residues
// and whose blanks, digits, "*" and "-" are passed over. Lines before the first title line are
// read as solvane-titrate --lines reads a list's line (see list_fields): a line with a name is a
// record of that name, and the others join in one record titled "sequence". Any other character
// of a body, a line of a list that holds no sequence, a control character or text that is not
// UTF-8 refuses the whole text: nothing is guessed.
PastedSequence read_pasted_text(std::string_view utf8);

// The record as a sequence file, in the program's 8-bit code page: its ">" title line, then its
// residues in lines of 60, every line ended by CR LF.
std::string sequence_file_text(const PastedRecord& record);

// The name proposed for the record's file: the first word of its title with every character
// that is not a letter, a digit, ".", "-" or "_" made "_", then ".SEQ"; "sequence.SEQ" for a
// title without such a word.
std::string sequence_file_name(const PastedRecord& record);

}  // namespace solvane
