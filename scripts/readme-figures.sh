#!/bin/sh
# Makes the README's pictures in docs/: the hen lysozyme curve exported as SVG and as PNG at
# 300 dpi by the graph window's "Export figure...", and the main window beside the graph window.
#
#   scripts/readme-figures.sh [BUILD_DIR]      (default build/release, made by `make release`)
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build/release}
cmake --build "$build" --target readme_figures
"$build/scripts/readme_figures" "$top/examples" "$top/docs"
ls -l "$top/docs"
