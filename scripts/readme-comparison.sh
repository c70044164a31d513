#!/bin/sh
# Makes the README's comparison figures, drawn by solvane-titrate itself:
# docs/hen_lysozyme_sets.png, hen lysozyme under three pKa sets with the spread of all the published sets and the range of
# their pI behind the curves; and at the size of a journal's column (85 x 65 mm at 300 dpi), the
# same three curves with the predicted pI (docs/hen_lysozyme_column.png) and five proteins with
# their spreads and predicted pI (docs/five_proteins_column.png).
#
#   scripts/readme-comparison.sh [BUILD_DIR]      (default build/cli, made by `make cli`)
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build/cli}
cmake --build "$build" --target solvane-titrate
cd "$top"
titrate="$build/cli/solvane-titrate"
"$titrate" --pka ipc2_protein,bjellqvist,tanford --band \
  --figure docs/hen_lysozyme_sets.png --figure-size 1600x1200 --dpi 300 \
  examples/hen_lysozyme.SEQ > /dev/null
"$titrate" --pka ipc2_protein,bjellqvist,tanford --band --predicted \
  --figure docs/hen_lysozyme_column.png --figure-size 1004x768 --dpi 300 \
  examples/hen_lysozyme.SEQ > /dev/null
"$titrate" --band --predicted \
  --figure docs/five_proteins_column.png --figure-size 1004x768 --dpi 300 \
  examples/hen_lysozyme.SEQ examples/bovine_BPTI.SEQ examples/sperm_whale_myoglobin.SEQ \
  examples/bovine_ribonuclease_A.SEQ examples/human_insulin.SEQ > /dev/null
ls -l docs/hen_lysozyme_sets.png docs/hen_lysozyme_column.png docs/five_proteins_column.png
