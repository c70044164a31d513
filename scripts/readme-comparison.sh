#!/bin/sh
# Makes the README's comparison figure, docs/hen_lysozyme_sets.png: hen lysozyme under three pKa
# sets, with the spread of all the published sets and the range of their pI behind the curves,
# drawn by solvane-titrate itself.
#
#   scripts/readme-comparison.sh [BUILD_DIR]      (default build/cli, made by `make cli`)
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build/cli}
cmake --build "$build" --target solvane-titrate
cd "$top"
"$build/cli/solvane-titrate" --pka ipc2_protein,bjellqvist,tanford --band \
  --figure docs/hen_lysozyme_sets.png --figure-size 1600x1200 --dpi 300 \
  examples/hen_lysozyme.SEQ
ls -l docs/hen_lysozyme_sets.png
