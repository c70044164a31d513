#!/bin/sh
# Makes the README's pictures in docs/: the hen lysozyme curve as SVG and as PNG at 300 dpi and
# the comparison of three sets, drawn by solvane-titrate itself, and the screenshot of the main
# window beside the graph window, taken from the desktop program.
#
#   scripts/readme-figures.sh [BUILD_DIR]      (default build/release, made by `make release`)
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build/release}
cmake --build "$build" --target readme_figures solvane-titrate
cd "$top"
titrate="$build/cli/solvane-titrate"
"$titrate" --figure docs/hen_lysozyme_curve.svg --figure-size 1600x1200 --dpi 300 \
  examples/hen_lysozyme.SEQ > /dev/null
"$titrate" --figure docs/hen_lysozyme_curve.png --figure-size 1600x1200 --dpi 300 \
  examples/hen_lysozyme.SEQ > /dev/null
"$top/scripts/readme-comparison.sh" "$build"
"$build/scripts/readme_figures" "$top/examples" "$top/docs"
ls -l "$top/docs"
