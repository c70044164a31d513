#!/bin/sh
# Accuracy of the pKa sets against measured pI values, and the fit of our predicted pI.
#
#   bench/accuracy/accuracy.sh [BUILD_DIR]      (default: build/accuracy at the repository top)
#
# Builds pi_accuracy on its own, prints its Markdown report, rewrites predicted_pi_model.txt
# beside this script (unchanged unless the data or the fit changed) and recomputes a few of the
# pI values with check_pi.py, which shares no code with the program. The report goes to
# standard output and is the same on every run; the run time goes to standard error. About two
# minutes of one core.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build/accuracy}
data="$here/data/ipc2_protein_train.csv"
model="$here/predicted_pi_model.txt"
for tool in cmake python3; do
  command -v "$tool" >/dev/null || { echo "needs $tool" >&2; exit 1; }
done

start=$(date +%s)
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" >/dev/null
"$build/pi_accuracy" "$data" "$model"

listing=$(mktemp)
trap 'rm -f "$listing"' EXIT INT TERM
"$build/pi_accuracy" --pi "$data" "$model" >"$listing"
printf '\n## Independent check: pI by 40-digit bisection against the program\n\n'
python3 "$here/check_pi.py" "$data" "$model" "$listing"
echo "run time: $(($(date +%s) - start)) s" >&2
