#!/bin/sh
# How close solvane-titrate's own numbers come to the measured pI of the bundled proteins: for
# every built-in pKa set, the exact pHi (--exact); and the predicted pI (--predicted). Prints a
# Markdown table: RMSD, mean signed error (computed minus measured) and the share within 0.5 pH.
#
#   bench/accuracy/program-accuracy.sh [SOLVANE_TITRATE]   (default build/release/cli/solvane-titrate)
#
# accuracy.sh, beside this script, fits the predicted pI and cross-validates it with a program
# of its own; this one measures what users get from the program itself.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
program=${1:-build/release/cli/solvane-titrate}
data="$here/data/ipc2_protein_train.csv"
[ -x "$program" ] || { echo "missing $program: build it first (make release)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
# The proteins as a sequence file, numbered in their order, and their measured pI.
awk -F, 'NR > 1 { print ">p" NR - 1; print $2 }' "$data" > "$work/proteins.fasta"
awk -F, 'NR > 1 { print $1 }' "$data" > "$work/measured"
count=$(wc -l < "$work/measured")

# RMSD, mean error and share within 0.5 of a column of computed values against the measured.
score() {
  paste "$1" "$work/measured" | awk -F'\t' -v label="$2" '
    $1 == "" { missing++; next }
    { d = $1 - $2; n++; sum2 += d * d; sum += d; if (d <= 0.5 && d >= -0.5) near++ }
    END { printf "| %s | %.4f | %+.4f | %.1f %% | %d |\n", label, sqrt(sum2 / n), sum / n,
          100 * near / n, missing }'
}

echo "Measured pI of $count proteins (bench/accuracy/data): the exact pHi of each pKa set, and"
echo "the predicted pI, as solvane-titrate computes them."
echo
echo "| method | RMSD | mean signed error | within 0.5 pH | no pI |"
echo "|---|---:|---:|---:|---:|"
"$program" --pka list | awk '/^  [a-z0-9_]+ / && $1 != "name" { print $1 }' > "$work/sets"
while read -r set; do
  "$program" --quiet --exact --pka "$set" "$work/proteins.fasta" | awk -F'\t' 'NR > 1 { print $5 }' > "$work/$set"
  score "$work/$set" "$set"
done < "$work/sets"
"$program" --quiet --predicted "$work/proteins.fasta" | awk -F'\t' 'NR > 1 { print $5 }' > "$work/predicted"
score "$work/predicted" "predicted pI (--predicted)"
