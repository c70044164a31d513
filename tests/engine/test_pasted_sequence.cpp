// The clipboard's text read as a sequence, and the sequence file written of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/messages.h"
#include "engine/pasted_sequence.h"
#include "row_name.h"

namespace solvane {
namespace {

using testing::row_name;

// A clipboard text that read_pasted_text takes, with the records it must give; name labels the row
// through row_name.
struct AcceptedCase {
  std::string name;
  std::string clipboard;
  std::vector<PastedRecord> records;
};

class AcceptedTextTest : public ::testing::TestWithParam<AcceptedCase> {};

TEST_P(AcceptedTextTest, GivesItsRecordsWithTheirResidues) {
  const PastedSequence pasted = read_pasted_text(GetParam().clipboard);
  EXPECT_EQ(pasted.refusal, "");
  ASSERT_EQ(pasted.records.size(), GetParam().records.size());
  // Records are compared one at a time on title and residues, so a failure shows its index.
  for (std::size_t i = 0; i < pasted.records.size(); ++i) {
    EXPECT_EQ(pasted.records[i].title, GetParam().records[i].title) << i;
    EXPECT_EQ(pasted.records[i].residues, GetParam().records[i].residues) << i;
  }
}

// Residues are upper-cased, with blanks, digits, "*" and "-" passed over. Text before the first
// ">" title forms a record titled "sequence", and records left with no residues are dropped. A
// title keeps what follows ">", with only trailing blanks cut: "  > my title \t" gives " my
// title". A leading byte-order mark, no-break spaces and paragraph separators count as blanks or
// line ends. Before any title, a tab or comma splits a line into a name and its sequence, a quoted
// name loses its quotes, and bare lines join the "sequence" record.
INSTANTIATE_TEST_SUITE_P(
    Table, AcceptedTextTest,
    ::testing::Values(
        AcceptedCase{"fasta record",
                     ">sp|P00698|LYSC_CHICK Lysozyme C\nKVFGRCELAA\nAMKRHGLDNY\n",
                     {{"sp|P00698|LYSC_CHICK Lysozyme C", "KVFGRCELAAAMKRHGLDNY"}}},
        AcceptedCase{"CR LF and no last line end", ">t\r\nGDK\r\nHY", {{"t", "GDKHY"}}},
        AcceptedCase{"CR alone", ">t\rGDK\rHY\r", {{"t", "GDKHY"}}},
        AcceptedCase{"bare letters with digits and blanks",
                     "    1 MKVLAAGIVA LLLAAGCSSS\n   21 KEETK\t\n",
                     {{"sequence", "MKVLAAGIVALLLAAGCSSSKEETK"}}},
        AcceptedCase{"lower case", "mkvl\naagi", {{"sequence", "MKVLAAGI"}}},
        AcceptedCase{"several records",
                     ">first one\nGDK\n\n>second\nhy\n>third\nW",
                     {{"first one", "GDK"}, {"second", "HY"}, {"third", "W"}}},
        AcceptedCase{
            "text before the first title", "MKV\n>x\nAAA", {{"sequence", "MKV"}, {"x", "AAA"}}},
        AcceptedCase{"records without residues left out",
                     ">empty\n  \n>full\nGD\n>digits only\n123\n",
                     {{"full", "GD"}}},
        AcceptedCase{"stop and gaps passed over", ">a\nMK--LV*\n", {{"a", "MKLV"}}},
        AcceptedCase{"title with blanks around", "  > my title \t\nGD", {{" my title", "GD"}}},
        AcceptedCase{"byte-order mark", "\xEF\xBB\xBF>t\nGD", {{"t", "GD"}}},
        AcceptedCase{
            "no-break spaces of a web page", ">t\nGD\xC2\xA0KH\xE2\x80\xAFY", {{"t", "GDKHY"}}},
        AcceptedCase{"paragraph separators", ">t\xE2\x80\xA9GD\xE2\x80\xA9KH", {{"t", "GDKH"}}},
        AcceptedCase{"title keeps any character",
                     ">l\xC3\xA9sozyme, 1.2 \xE2\x82\xAC\nGD",
                     {{"l\xC3\xA9sozyme, 1.2 \xE2\x82\xAC", "GD"}}},
        AcceptedCase{"title holding '>'", "GD\n>t > u\nKH", {{"sequence", "GD"}, {"t > u", "KH"}}},
        // Before any title, lines are read as solvane-titrate --lines reads a list.
        AcceptedCase{
            "named by a tab", "pep1\tKVFGR\npep2\tgdk\n", {{"pep1", "KVFGR"}, {"pep2", "GDK"}}},
        AcceptedCase{"named by a comma", "\"pep 1\",KVFGR", {{"pep 1", "KVFGR"}}},
        AcceptedCase{
            "named and bare lines", "GDK\npep1\tKK\nHY", {{"sequence", "GDKHY"}, {"pep1", "KK"}}},
        AcceptedCase{"a stop at the end", "MKV LLA*", {{"sequence", "MKVLLA"}}}),
    row_name<AcceptedCase>);

// A text refused whole: the refusal is reason followed by texts::kPasteWhat, which says what to
// copy.
struct RefusedCase {
  std::string name;
  std::string clipboard;
  std::string_view reason;  // what the refusal begins with
};

class RefusedTextTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedTextTest, SaysWhyAndWhatToCopy) {
  const PastedSequence pasted = read_pasted_text(GetParam().clipboard);
  // A refused text gives no records at all, not even those read before the fault.
  EXPECT_TRUE(pasted.records.empty());
  EXPECT_EQ(pasted.refusal, std::string(GetParam().reason) + std::string(texts::kPasteWhat));
}

// kPasteNoText is for text holding nothing but blanks and line ends. kPasteNoResidue is for text
// with no residue letter, such as digits, a lone title or signs alone in a record. kPasteNotText
// is for bytes that are not plain text: NUL, control characters such as ESC, malformed, cut-short,
// overlong or surrogate UTF-8, and even a well-formed U+FFFD. The lengths given to std::string
// keep the NULs inside the strings.
INSTANTIATE_TEST_SUITE_P(
    Table, RefusedTextTest,
    ::testing::Values(
        RefusedCase{"empty", "", texts::kPasteNoText},
        RefusedCase{"blanks and line ends", "  \r\n\t\n\xC2\xA0", texts::kPasteNoText},
        RefusedCase{"digits and blanks", "1 23\n 456 \n", texts::kPasteNoResidue},
        RefusedCase{"title alone", ">only a title\r\n", texts::kPasteNoResidue},
        RefusedCase{"signs alone in a record", ">t\n*--*", texts::kPasteNoResidue},
        RefusedCase{"picture bytes", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16),
                    texts::kPasteNotText},
        RefusedCase{"a NUL among letters", std::string("GDK\0HY", 6), texts::kPasteNotText},
        RefusedCase{"not UTF-8", "GDK\xFF\xFEHY", texts::kPasteNotText},
        RefusedCase{"cut short UTF-8", "GDK\xC3", texts::kPasteNotText},
        RefusedCase{"overlong UTF-8", "GD\xC0\xAFKH", texts::kPasteNotText},
        RefusedCase{"UTF-8 surrogate", "GD\xED\xA0\x80KH", texts::kPasteNotText},
        RefusedCase{"replacement character", ">t\nGD\xEF\xBF\xBDKH", texts::kPasteNotText},
        RefusedCase{"escape sequence", "\x1B[31mGDKHY", texts::kPasteNotText}),
    row_name<RefusedCase>);

// A record's line that holds a character which is neither a letter nor passed over; line is
// 1-based, character is the UTF-8 text as pasted and code its code point as "U+" and at least four
// hex digits.
struct NotACodeCase {
  std::string name;
  std::string clipboard;
  std::string line;
  std::string character;
  std::string code;
};

class NotACodeTest : public ::testing::TestWithParam<NotACodeCase> {};

TEST_P(NotACodeTest, NamesTheLineAndTheCharacter) {
  const NotACodeCase& c = GetParam();
  const PastedSequence pasted = read_pasted_text(c.clipboard);
  EXPECT_TRUE(pasted.records.empty());
  EXPECT_EQ(pasted.refusal, "Line " + c.line + " of the clipboard's text holds \"" + c.character +
                                "\" (" + c.code +
                                "), which is no one-letter code: the lines of a sequence hold "
                                "letters, and blanks, digits, \"*\" and \"-\", which are passed "
                                "over. Copy a sequence, then paste it again: a FASTA record (a "
                                "\">\" title line, then its residues) or the one-letter codes of "
                                "its residues.");
}

INSTANTIATE_TEST_SUITE_P(
    Table, NotACodeTest,
    ::testing::Values(
        NotACodeCase{"comma", ">t\nMKV, LLA", "2", ",", "U+002C"},
        NotACodeCase{"a '>' within a line", ">t\nGD>KH", "2", ">", "U+003E"},
        NotACodeCase{"accented letter", ">t\r\nGDK\r\nH\xC3\xA9Y", "3", "\xC3\xA9", "U+00E9"},
        NotACodeCase{"end mark of a database entry", ">t\nGDKHY\n//\n", "3", "/", "U+002F"},
        NotACodeCase{"emoji", ">t\nGD\n\n\xF0\x9F\x99\x82", "4", "\xF0\x9F\x99\x82", "U+1F642"}),
    row_name<NotACodeCase>);

// Lines before any title are a list's lines: what solvane-titrate --lines refuses, the paste
// refuses too, naming the line and why.
struct NotAListLineCase {
  // why names the first thing that makes the line no list line: a character that is no residue
  // letter, quoted as written, or a word that mixes digits with letters.
  std::string name;
  std::string clipboard;
  std::string line;
  std::string why;
};

class NotAListLineTest : public ::testing::TestWithParam<NotAListLineCase> {};

TEST_P(NotAListLineTest, NamesTheLineAndWhy) {
  const NotAListLineCase& c = GetParam();
  const PastedSequence pasted = read_pasted_text(c.clipboard);
  EXPECT_TRUE(pasted.records.empty());
  EXPECT_EQ(pasted.refusal, "Line " + c.line + " of the clipboard's text: " + c.why +
                                "; a line of a list holds a sequence, or a name and its sequence "
                                "after a tab or a comma. Copy a sequence, then paste it again: a "
                                "FASTA record (a \">\" title line, then its residues) or the "
                                "one-letter codes of its residues.");
}

// In "peptide,sequence" the comma makes "peptide" a name, so the check falls on "sequence", whose
// "u" is refused. "Ac-KVFGR" shows that "-", passed over inside a record, is refused in a list
// line. The first offending character is named: "o" in "This is my protein.", after the letters
// before it pass.
INSTANTIATE_TEST_SUITE_P(
    Table, NotAListLineTest,
    ::testing::Values(
        NotAListLineCase{"prose", "This is my protein.", "1", "\"o\" is no residue letter"},
        NotAListLineCase{"greeting", "Hello world this is text", "1", "\"o\" is no residue letter"},
        NotAListLineCase{"header of a table", "peptide,sequence\nKVFGR", "1",
                         "\"u\" is no residue letter"},
        NotAListLineCase{"acetyl mark", "KVFGR\nAc-KVFGR", "2", "\"-\" is no residue letter"},
        NotAListLineCase{"name before a blank", "pep1 KVFGR", "1",
                         "\"pep1\" mixes digits with letters"},
        NotAListLineCase{"signs alone", "*--*", "1", "\"*\" is no residue letter"},
        NotAListLineCase{"end mark of a database entry", "SQ\nGDKHY\n//\n", "3",
                         "\"/\" is no residue letter"},
        NotAListLineCase{"emoji", "GD\n\n\xF0\x9F\x99\x82", "3",
                         "\"\xF0\x9F\x99\x82\" is no residue letter"}),
    row_name<NotAListLineCase>);

// 200,000 lines, each of 20 residue letters plus blanks and digits, must give one record of
// 4,000,000 upper-case residues. The first 21 residues show one line's end joined to the next
// line's start with nothing between.
TEST(PastedTextTest, AHugeClipboardIsReadWhole) {
  std::string clipboard = ">big\n";
  for (int line = 0; line < 200'000; ++line) clipboard += "acdefghikl mnpqrstvwy 1234567890\n";
  const PastedSequence pasted = read_pasted_text(clipboard);
  ASSERT_EQ(pasted.records.size(), 1u);
  EXPECT_EQ(pasted.records[0].residues.size(), 200'000u * 20);
  EXPECT_EQ(pasted.records[0].residues.substr(0, 21), "ACDEFGHIKLMNPQRSTVWYA");
}

// A record and the exact bytes sequence_file_text must make of it.
struct FileTextCase {
  std::string name;
  PastedRecord record;
  std::string file;
};

class SequenceFileTextTest : public ::testing::TestWithParam<FileTextCase> {};

TEST_P(SequenceFileTextTest, IsTheTitleThenLinesOfSixtyEachEndedByCrLf) {
  EXPECT_EQ(sequence_file_text(GetParam().record), GetParam().file);
}

// Exactly one full line of residues, so the cases sit on the boundary: 60 residues give one line,
// 61 a second line of one.
const std::string k60(60, 'K');

// The file starts with ">" and the title, even an empty one, and every line, the last included,
// ends in CR LF. 122 residues give lines of 60, 60 and 2.
INSTANTIATE_TEST_SUITE_P(
    Table, SequenceFileTextTest,
    ::testing::Values(FileTextCase{"one short line", {"t", "GDKHY"}, ">t\r\nGDKHY\r\n"},
                      FileTextCase{"exactly sixty", {"t", k60}, ">t\r\n" + k60 + "\r\n"},
                      FileTextCase{"sixty one", {"t", k60 + "D"}, ">t\r\n" + k60 + "\r\nD\r\n"},
                      FileTextCase{"three lines",
                                   {"t", k60 + k60 + "DE"},
                                   ">t\r\n" + k60 + "\r\n" + k60 + "\r\nDE\r\n"},
                      FileTextCase{"empty title", {"", "GD"}, ">\r\nGD\r\n"},
                      // The program's files are 8-bit: an accented letter is one byte, a sign the
                      // code page lacks a "?".
                      FileTextCase{"title in the code page",
                                   {"l\xC3\xA9so \xE4\xB8\xAD", "GD"},
                                   ">l\xE9so ?\r\nGD\r\n"}),
    row_name<FileTextCase>);

// A title and the file name sequence_file_name must make of it; every row gives the record the
// same residues, "GD".
struct FileNameCase {
  std::string name;
  std::string title;
  std::string file;
};

class SequenceFileNameTest : public ::testing::TestWithParam<FileNameCase> {};

TEST_P(SequenceFileNameTest, IsTheTitlesFirstWordMadeSafe) {
  EXPECT_EQ(sequence_file_name({GetParam().title, "GD"}), GetParam().file);
}

// The name is the title's first word, with leading blanks skipped and each "|" or "/", and each
// non-ASCII character's bytes, made one "_". Leading dots, dashes and "../" steps are dropped, the
// word is cut to 64 characters, a "_" left last by the cut is dropped, and ".SEQ" is added. A
// title with nothing usable, being empty, blank or all non-ASCII, gives "sequence.SEQ".
INSTANTIATE_TEST_SUITE_P(
    Table, SequenceFileNameTest,
    ::testing::Values(
        FileNameCase{"database title", "sp|P00698|LYSC_CHICK Lysozyme C OS=Gallus gallus",
                     "sp_P00698_LYSC_CHICK.SEQ"},
        FileNameCase{"plain word", "lysozyme", "lysozyme.SEQ"},
        FileNameCase{"blanks first", " \tlyso  x", "lyso.SEQ"},
        FileNameCase{"bare codes", "sequence", "sequence.SEQ"},
        FileNameCase{"empty", "", "sequence.SEQ"},
        FileNameCase{"blanks only", "   ", "sequence.SEQ"},
        FileNameCase{"folders", "../../etc/passwd", "etc_passwd.SEQ"},
        FileNameCase{"hidden", ".hidden", "hidden.SEQ"}, FileNameCase{"an option", "-rf", "rf.SEQ"},
        FileNameCase{"dots kept inside", "lyso.v2", "lyso.v2.SEQ"},
        FileNameCase{"not ASCII only", "\xC3\xA9\xC3\xA9", "sequence.SEQ"},
        FileNameCase{"not ASCII inside", "l\xC3\xA9so", "l_so.SEQ"},
        FileNameCase{"long", std::string(100, 'A') + " x", std::string(64, 'A') + ".SEQ"},
        FileNameCase{"long, cut before a bar", std::string(63, 'A') + "|B",
                     std::string(63, 'A') + ".SEQ"}),
    row_name<FileNameCase>);

}  // namespace
}  // namespace solvane
