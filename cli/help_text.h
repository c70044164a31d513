// What --help prints.
#pragma once

#include <string_view>

namespace solvane::cli {

inline constexpr std::string_view kHelp =
    R"(Usage: solvane-titrate [OPTION]... FILE...
Titrate every protein sequence of the sequence files (">" title line, then the body; one record
or many), one line per record, as the Solvane desktop program titrates a whole sequence. "-"
reads standard input. Lines end with CR LF, CR or LF.

Output: a header line, then tab-separated columns
  name       the first word of the title, without ">"
  length     characters of the body, line ends left out
  pHi        the isoelectric point as the desktop program finds it on its grid of 1401 points
             (pH 0 to 14 by 0.01): the midpoint of the last pair of points where the net charge
             goes from positive to negative, to the last bit; empty when there is none
  charge_pH  the net charge at the chosen pH, as the desktop computes it at that grid point
  pHi_exact  with --exact: where the continuous charge curve crosses zero, to 1e-6 pH
The pHi and the charge are written in full, as the shortest text that reads back as the very
same number: the grid's pH values are sums of 0.01, so a pHi reads 9.244999999999848 where the
desktop's report rounds it to 009.245. Numbers use "." as the decimal point whatever the locale.
A record with an empty body gets its line with these numbers empty. Letters are counted
upper-cased, as the desktop counts them; names longer than 4096 bytes are cut.

Options:
  --pka NAME        pKa set: default (the desktop's start-up set), lehninger (His 6.0) or
                    tanford (N-term 8.0, C-term 3.5, Cys 9.3, Asp 4.5, Glu 4.6, His 6.2,
                    Lys 10.4, Arg 12.0, Tyr 9.7)
  --pka-file FILE   the nine pKa values from FILE, one "name value" per line, names nterm,
                    cterm, C, D, E, H, K, R and Y; "#" starts a comment line
  --ph X            the pH of the charge column, from 0 to 14 (default 7.00). The charge is
                    taken at the nearest point of the 0.01 grid, so 7, 7.0 and 7.00 all mean the
                    desktop's point at pH 7.00, and 7.004 means it too
  --exact           add the pHi_exact column
  --curve FILE      write the 1401 points of the curve as CSV to FILE (pH, charge, and the
                    species fractions with --residue); needs a single record
  --report          write beside the file the ".TIT" report the desktop program writes when it
                    titrates that file without a selection, byte for byte; needs a file holding
                    a single record. The decimal separator follows the regional settings, as in
                    the desktop program
  --residue CODE    titrate one free amino acid as the desktop's residue picker does (one-letter
                    code or three-letter name: D, Asp); takes no file. With --report, its report
                    goes to the current folder under the desktop's name (Aspartate.TIT)
  -o, --output FILE write the lines to FILE, which appears only when the run succeeds
  -q, --quiet       no progress bar (one is drawn on a terminal for inputs over 4 MB)
  -h, --help        this text
      --version     the program's version

Exit status: 0 when every record was titrated; 1 when a file cannot be read or written or is not
a sequence file; 2 for a bad command line or pKa file.

Example:
  solvane-titrate --pka tanford --ph 7.4 proteome.fasta -o pI.tsv
)";

}  // namespace solvane::cli
