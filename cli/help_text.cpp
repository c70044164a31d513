/*
 * Builds the two texts that describe the pKa sets: help_text, for --help, is the fixed usage text
 * followed by one table row per built-in set with its short summary, and pka_set_list, for --pka
 * list, is the same table in the desktop menu's order with each set's explanation, terminal rules,
 * source and measured accuracy. Both begin with table_heading and build their rows with set_lines,
 * so the group columns of every row line up under the heading. The group columns and their order
 * come from kPkaFileNames, and each set's value is looked up by that entry's group.
 */
#include "cli/help_text.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "cli/pka_choice.h"
#include "core/pka_table.h"
#include "core/plain_numbers.h"

namespace solvane::cli {
namespace {

// The usage text, which help_text prints before the table of sets. Its last line introduces that
// table, so it must stay the final line of this text.
constexpr std::string_view kOptions =
    R"(Usage: solvane-titrate [OPTION]... FILE...
Titrate every protein sequence of the sequence files (">" title line, then the body; one record
or many; or with --lines, plain lists of one sequence per line), one line per record, as the
Solvane desktop program titrates a whole sequence. "-" reads standard input. Lines end with
CR LF, CR or LF.

Output: a header line, then tab-separated columns
  name       the first word of the title, without ">" (with --lines, the line's name or number)
  length     residues of the body: its letters, in either case (digits, blanks and
             signs are no residues)
  pHi        the isoelectric point as the desktop program finds it on its grid of 1401 points
             (pH 0 to 14 by 0.01): the midpoint of the last pair of points where the net charge
             goes from positive to negative (or the point itself where the charge is exactly 0
             between the two), to the last bit; empty when there is none
  charge_pH  the net charge at the chosen pH, as the desktop computes it at that grid point
  pHi_exact  with --exact: where the continuous charge curve crosses zero, within 1e-9 pH
  pI_predicted  with --predicted: the pI the chain is expected to show in a gel or a column,
             judged on proteins and peptides of measured pI; it depends on no pKa set or chain
             setting. Records of fewer than 51 residues take the peptide model (a pKa for each
             charged group, shifted by its charged neighbours, its place near an end and the
             peptide's length; fitted to 71,461 peptides of 5 to 60 residues), the others the
             protein model, which is the exact pI of the ipc2_protein set: no model fitted to
             proteins beat it on proteins held out of the fit. The boundary was chosen by
             cross-validation. Records of 1 to 4 residues get the peptide model's answer and a
             note
  pI_low, pI_high  with --interval P: the interval that holds the measured pI of a share P of the
             chains like those it was calibrated on, wider where the chain's charge curve
             is flat at its predicted pI. 0.000 to 14.000 means the charge hardly changes
             with the pH near that pI: the measured pI could lie anywhere
With several sets (--pka tanford,bjellqvist) each set has its own pHi, charge and pHi_exact
columns, named after it: pHi_tanford, pHi_bjellqvist, charge_pH7.00_tanford, ...
Numbers have 3 decimals (--digits N for N in every column, from 0 to 17). --digits all writes
every number in full, as the shortest text that reads back as the very same number: the grid's
pH values are sums of 0.01, so a pHi reads 9.244999999999848 where the desktop's report rounds
it to 009.245; the exact and predicted pI, roots found within 1e-9 pH, read as Python's repr()
gives the module's pI_exact, their last digits saying which number the search ends on, the same
on every path. A number that rounds to zero has no sign (0.000, not -0.000). Numbers use "." as
the decimal point whatever the locale.
A record whose body holds no residue letter (an empty body, or digits and blanks alone) gets
its line with these numbers empty. Letters are counted upper-cased, as the desktop counts them;
names longer than 4096 bytes are cut.

Options:
  --pka NAME        the built-in pKa set of that name, in any case (default: default); the
                    sets are listed below. --pka list lists them with their sources and their
                    accuracy on proteins of measured pI. Several names separated by commas
                    compare the sets: columns and curves for each
  --pka-file FILE   the pKa values from FILE, one "name value" per line, names nterm, cterm,
                    C, D, E, H, K, R and Y, value "-" for a group that does not titrate; a
                    terminal rule "nterm A 7.59" gives the amine of chains that begin with Ala
                    its own pKa ("cterm D 4.55": the carboxyl of chains ending with Asp); "#"
                    starts a comment
  --pka-dump NAME   write the built-in set NAME as a pKa file (to -o FILE or standard output),
                    to start a set of one's own from
  --nterm N         free N-termini of each chain (default 1; 0 for an acetylated amine, 2 or
                    more for a record that holds several chains)
  --cterm N         free C-termini of each chain (default 1; 0 for an amidated carboxyl)
  --disulfides N    disulfide bridges of each chain: each takes two Cys out of the titration.
                    A record with fewer than 2N Cys is an error for that record: its line has
                    empty numbers and standard error says why
  --modified-lys N  Lys of each chain that do not titrate; more than the record has is an
                    error for that record, as for --disulfides
  --ph X            the pH of the charge column, from 0 to 14 (default 7.00). The charge is
                    taken at the nearest point of the 0.01 grid, so 7, 7.0 and 7.00 all mean the
                    desktop's point at pH 7.00, and 7.004 means it too
  --exact           add the pHi_exact column
  --predicted       add the pI_predicted column
  --model M         predict with the protein or the peptide model (M: protein or peptide)
                    whatever each record's length; needs --predicted
  --interval P      add the pI_low and pI_high columns for the share P (above 0, at most
                    0.99; 0.9 holds nine measured pI in ten); needs --predicted
  --curve FILE      write the 1401 points of the curve as CSV to FILE (pH, charge, and the
                    species fractions with --residue, each named by the residue with _plus
                    and _minus for each of its charges: Asp_plus_minus for "+ Asp -"); needs
                    a single file. With several records or sets, one table of them all: the
                    columns record, set, pH and charge
  --figure FILE     draw the curves of every record and set as a figure for publication, in
                    the format of FILE's extension: .svg, .pdf or .png; each record's pI is
                    marked, with a legend when there is more than one curve, and with --residue
                    the species' fractions on a second axis. At most 12 curves (records x sets,
                    and the species), each in a colour or dash of its own
  --figure-size WxH the figure's width and height in pixels (default 1600x1200), at least
                    60 x 45 mm at the resolution; a PNG holds at most 36 million pixels
  --dpi N           the figure's resolution, 10 to 4800 dots per inch (default 300): an SVG's
                    or PDF's page is W x 72 / N by H x 72 / N points (at most 14400), so the
                    figure prints at the same size in every format
  --band            shade behind each record's curve the spread of the curves of all the
                    published built-in sets, and mark the range of their pI on the zero line;
                    with --predicted, the figure also shows the predicted pI and its interval
                    (80 % unless --interval says otherwise)
  --report          write beside the file the ".TIT" report the desktop program writes when it
                    titrates that file without a selection, byte for byte; needs a file holding
                    a single record. The decimal separator follows the regional settings, as in
                    the desktop program
  --residue CODE    titrate one free amino acid as the desktop's residue picker does (one-letter
                    code or three-letter name: D, Asp); takes no file. With --report, its report
                    goes to the current folder under the desktop's name (Aspartate.TIT)
  --digits N        decimals of the numbers, 0 to 17 (default 3); all: every digit, as above
  --lines           read the inputs as plain lists, one sequence per line (blank lines and lines
                    that begin with "#" are skipped), each named by its line number, or by a
                    name before a tab or a comma (pep1<TAB>KVFGR, pep1,KVFGR); a line that
                    holds anything but one-letter codes, blanks and position numbers is
                    refused alone, and the exit status is then 1
  -o, --output FILE write the lines to FILE, which appears only when the run succeeds
  -q, --quiet       no progress bar (one is drawn on a terminal for inputs over 4 MB)
  -h, --help        this text
      --version     the program's version

Exit status: 0 when every record was titrated; 1 when a file cannot be read or written or is not
a sequence file, or when the chain settings could not apply to a record; 2 for a bad command
line or pKa file.

Examples:
  solvane-titrate --pka tanford --ph 7.4 proteome.fasta -o pI.tsv
  solvane-titrate --pka ipc2_protein,tanford --band --figure lysozyme.png lysozyme.fasta

Built-in pKa sets: the pKa of each group, as a pKa file names it (nterm and cterm are the
terminal amine and carboxyl; a "-" group does not titrate in that set). "lehninger" is the
desktop program's Lehninger button; "lehninger_book" the textbook's own table:
)";

// The sets as a table: a name, its nine values, and what it is.
constexpr std::string_view kIndent = "  ";
// Width of the name column, counted after the indent. table_heading pads "name" to it, and
// set_lines pads each set's name to it, so the first value column starts at the same place on
// every line. For example, "ipc2_protein" (12 characters) gets 3 spaces after it, ending at
// character 17.
constexpr std::size_t kNameWidth = 15;
// Each value and group name is right-aligned in a field this wide. append_right adds no padding to
// a text of this width or more.
constexpr std::size_t kValueWidth = 7;

// Pads on the left so that the text ends at `width`. For example, "7.59" in a width of 7 becomes
// three spaces and then "7.59". A text of `width` characters or more is appended as it is.
void append_right(std::string& line, std::string_view text, std::size_t width) {
  if (text.size() < width) line.append(width - text.size(), ' ');
  line.append(text);
}

// The heading row starts with "name", padded to the end of the name column. Then comes each pKa
// file group name, right-aligned in its own value field, in the same order set_lines writes the
// values.
std::string table_heading() {
  std::string line = std::string(kIndent) + "name";
  line.resize(kIndent.size() + kNameWidth, ' ');
  for (const PkaFileName& group : kPkaFileNames) append_right(line, group.name, kValueWidth);
  return line + "\n";
}

// The set's table row, then `description` on a line of its own.
std::string set_lines(const BuiltinPkaSet& set, std::string_view description) {
  // The row starts with the set's name after the same indent the heading uses.
  std::string line = std::string(kIndent) + std::string(set.name);
  // A name shorter than the column is padded to the heading's width. A name that fills the column
  // still gets one space, so it never runs into the first value. For example, a 16-character name
  // makes an 18-character line, and max(17, 19) pads it to 19.
  line.resize(std::max(kIndent.size() + kNameWidth, line.size() + 1), ' ');
  for (const PkaFileName& group : kPkaFileNames) {
    std::string value = "-";  // a group the set leaves out does not titrate
    // The set's table holds an optional pKa for each group. Only a value that is present replaces
    // the "-" placeholder.
    if (const std::optional<double> pka = set.values.pka[group.group]) {
      value.clear();
      append_exact(value, *pka);
    }
    append_right(line, value, kValueWidth);
  }
  // The description goes on its own line, indented two spaces past the row's indent, so it sits
  // under the name.
  line.append("\n").append(kIndent).append("  ").append(description).append("\n");
  return line;
}

// "A 7.59, M 7", for the rules of one terminus.
std::string rules_text(const TerminalRule& rule) {
  // The rule holds an optional pKa for each letter position, and index r stands for the residue
  // letter 'A' + r. Empty positions are skipped, and the entries that are set are joined with ",
  // ". For example, entries at 0 (7.59) and 12 (7) give "A 7.59, M 7". A rule with no entries
  // gives an empty text, and pka_set_list then writes no line for it.
  std::string text;
  for (std::size_t r = 0; r < rule.size(); ++r) {
    if (!rule[r]) continue;
    if (!text.empty()) text += ", ";
    text.push_back(static_cast<char>('A' + r));
    text.push_back(' ');
    append_exact(text, *rule[r]);
  }
  return text;
}

// One line of accuracy. For example, an rmsd of 0.812, a mean_error of 0.05 and a
// share_within_half of 0.734 read "RMSD 0.812, mean error +0.050, 73.4% within 0.5 pH". The share
// is a fraction, scaled to a percent with one decimal.
std::string accuracy_text(const Accuracy& a) {
  std::string text = "RMSD ";
  append_fixed(text, a.rmsd, 3);
  text += ", mean error ";
  // A mean error of zero or more gets an explicit "+", so that it reads as a signed deviation.
  if (a.mean_error >= 0) text += "+";
  append_fixed(text, a.mean_error, 3);
  text += ", ";
  append_fixed(text, 100 * a.share_within_half, 1);
  return text + "% within 0.5 pH";
}

}  // namespace

// The same heading and rows as the --help table, but the sets come in menu order and each row
// carries the set's longer explanation. Extra indented lines follow each row.
std::string pka_set_list() {
  std::string text = table_heading();
  // In the order and with the explanations of the desktop's "Set" menu.
  for (const BuiltinPkaSet* listed : pka_sets_in_menu_order()) {
    const BuiltinPkaSet& set = *listed;
    text += set_lines(set, pka_set_explanation(set));
    // Appends a line only when the terminus has rules, so a set without terminal rules gets
    // neither an nterm line nor a cterm line.
    const auto rule_line = [&](const TerminalRule& rule, const char* what) {
      if (const std::string rules = rules_text(rule); !rules.empty()) {
        text.append(kIndent).append("  ").append(what).append(rules).append("\n");
      }
    };
    rule_line(set.values.nterm_by_first, "nterm by the first residue: ");
    rule_line(set.values.cterm_by_last, "cterm by the last residue: ");
    text.append(kIndent).append("  source: ").append(set.source).append("\n");
    // Only sets that carry an accuracy get the measured-pI line. Every set gets the source line.
    if (set.accuracy) {
      text.append(kIndent).append("  measured pI of the bundled proteins: ");
      text.append(accuracy_text(*set.accuracy)).append("\n");
    }
  }
  return text;
}

// The rows here follow builtin_pka_sets' own order and use each set's summary. As a result, --help
// and --pka list can order and describe the sets differently, though their columns are identical.
std::string help_text() {
  std::string text(kOptions);
  text += table_heading();
  for (const BuiltinPkaSet& set : builtin_pka_sets()) text += set_lines(set, set.summary);
  return text;
}

}  // namespace solvane::cli
