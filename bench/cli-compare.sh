#!/bin/sh
# Two command lines of solvane-titrate on the same generated 200 MB proteome (or the file FASTA
# names), run in turns so that the machine's ups and downs fall on both alike: medians and their
# ratio, from one run.
#
#   bench/cli-compare.sh PROGRAM_A [OPTION]... -- PROGRAM_B [OPTION]...
#
# Each command gets the file as its last argument; its output goes to /dev/null. Examples:
#   bench/cli-compare.sh old/solvane-titrate -- build/release/cli/solvane-titrate
#   bench/cli-compare.sh build/release/cli/solvane-titrate -- build/release/cli/solvane-titrate --exact
#   FASTA=tests/data/UP000000625_83333.fasta bench/cli-compare.sh P -- P --predicted --interval 0.9
# RUNS sets the number of turns (default 10); BUILD the build folder whose cli_bench writes the
# file (default build/release).
set -eu

runs=${RUNS:-10}
bench="${BUILD:-build/release}/bench/cli_bench"

a=""
while [ $# -gt 0 ] && [ "$1" != "--" ]; do a="$a '$1'"; shift; done
[ $# -gt 1 ] || { echo "usage: $0 PROGRAM_A [OPTION]... -- PROGRAM_B [OPTION]..." >&2; exit 2; }
shift
b=""
for arg in "$@"; do b="$b '$arg'"; done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
if [ -n "${FASTA:-}" ]; then
  fasta=$FASTA
else
  [ -x "$bench" ] || { echo "missing $bench: build it first (make release)" >&2; exit 1; }
  fasta="$work/proteome-200MB.fasta"
  "$bench" --write-fasta "$fasta"
fi
echo "file: $(wc -c < "$fasta") bytes; load average: $(cut -d' ' -f1-3 /proc/loadavg)"

: > "$work/a.txt"
: > "$work/b.txt"
i=0
# Wall-clock seconds of one command, to the microsecond, appended to file $1.
timed() {
  out=$1
  shift
  start=$(date +%s%N)
  eval "$* --quiet '$fasta' > /dev/null"
  end=$(date +%s%N)
  awk -v ns=$((end - start)) 'BEGIN { printf "%.6f\n", ns / 1e9 }' >> "$out"
}
while [ "$i" -lt "$runs" ]; do
  timed "$work/a.txt" "$a"
  timed "$work/b.txt" "$b"
  i=$((i + 1))
done

median() { sort -g "$1" | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
range() { sort -g "$1" | awk 'NR == 1 { lo = $1 } { hi = $1 } END { printf "%s to %s", lo, hi }'; }
ma=$(median "$work/a.txt")
mb=$(median "$work/b.txt")
echo "A:$a"
echo "   median $ma s ($(range "$work/a.txt") s over $runs runs)"
echo "B:$b"
echo "   median $mb s ($(range "$work/b.txt") s over $runs runs)"
awk -v a="$ma" -v b="$mb" 'BEGIN { printf "B / A = %.2f\n", b / a }'
