#!/bin/sh
# How close solvane-titrate's own numbers come to the measured pI of the bundled proteins: for
# every built-in pKa set, the exact pHi (--exact); and the predicted pI (--predicted). Prints a
# Markdown table for the proteins and one for the peptides: RMSD, mean signed error (computed
# minus measured) and the share within 0.5 pH.
#
#   bench/accuracy/program-accuracy.sh [SOLVANE_TITRATE]   (default build/release/cli/solvane-titrate)
#
# accuracy.sh, beside this script, fits the predicted pI and cross-validates it with a program
# of its own; this one measures what users get from the program itself.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
program=${1:-build/release/cli/solvane-titrate}
[ -x "$program" ] || { echo "missing $program: build it first (make release)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
"$program" --pka list | awk '/^  [a-z0-9_]+ / && $1 != "name" { print $1 }' > "$work/sets"

# RMSD, mean error and share within 0.5 of a column of computed values against the measured.
score() {
  paste "$1" "$work/measured" | awk -F'\t' -v label="$2" '
    $1 == "" { missing++; next }
    { d = $1 - $2; n++; sum2 += d * d; sum += d; if (d <= 0.5 && d >= -0.5) near++ }
    END { printf "| %s | %.4f | %+.4f | %.1f %% | %d |\n", label, sqrt(sum2 / n), sum / n,
          100 * near / n, missing + 0 }'
}

# The table of one file of measured pI: every set's exact pHi, then the predicted pI.
table() { # DATA KIND
  awk -F, 'NR > 1 { print ">p" NR - 1; print $2 }' "$1" > "$work/chains.fasta"
  awk -F, 'NR > 1 { print $1 }' "$1" > "$work/measured"
  echo "Measured pI of $(wc -l < "$work/measured") $2 ($(basename "$1")): the exact pHi of each"
  echo "pKa set, and the predicted pI, as solvane-titrate computes them."
  echo
  echo "| method | RMSD | mean signed error | within 0.5 pH | no pI |"
  echo "|---|---:|---:|---:|---:|"
  while read -r set; do
    "$program" --quiet --digits all --exact --pka "$set" "$work/chains.fasta" | awk -F'\t' 'NR > 1 { print $5 }' > "$work/$set"
    score "$work/$set" "$set"
  done < "$work/sets"
  "$program" --quiet --digits all --predicted "$work/chains.fasta" | awk -F'\t' 'NR > 1 { print $5 }' > "$work/predicted"
  score "$work/predicted" "predicted pI (--predicted)"
}

table "$here/data/ipc2_protein_train.csv" proteins
echo
table "$here/data/ipc2_peptide_train.csv" peptides
