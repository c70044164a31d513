#!/bin/sh
# How fast the desktop program opens and titrates a 100 MB sequence file, and how much memory it
# needs, on Qt's offscreen platform.
#
#   bench/gui-large-file.sh [BUILD_DIR]      (default build/release, made by `make release`)
#
# 1. gui_bench opens a generated 100 MB file from the menu until the editor has painted it, and
#    titrates it until the report viewer and the graph are shown; RUNS repetitions of each
#    (default 5), interleaved. Medians with the lowest and highest, of wall time and CPU time.
# 2. gui_bench --once does the same once in a process of its own: peak resident memory, opening
#    alone and opening then titrating.
# The machine may be shared: wall time then waits for the processor, CPU time does not. Compare
# the two, and look at the spread before trusting a median.
set -eu

build=${1:-build/release}
runs=${RUNS:-5}
bench="$build/bench/gui_bench"
[ -x "$bench" ] || { echo "missing $bench: build it first (make release)" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (Debian package time)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
export QT_QPA_PLATFORM=offscreen
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"

# Median, lowest and highest of the numbers on standard input.
stats() {
  sort -g | awk '{ v[NR] = $1 } END {
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%s %s %s\n", m, v[1], v[NR] }'
}

"$bench" --benchmark_filter=LargeFile --benchmark_repetitions="$runs" \
  --benchmark_enable_random_interleaving=true --benchmark_format=csv 2>/dev/null > "$work/bench.csv"
# Column 3 is the wall time, column 4 the CPU time, both in milliseconds.
column_of() { grep "^\"$1/iterations:1/real_time\"," "$work/bench.csv" | cut -d, -f"$2" | stats; }
echo
echo "Google Benchmark, $runs interleaved repetitions (ms: median [lowest, highest]):"
for measure in BM_OpenLargeFile BM_TitrateLargeFile; do
  set -- $(column_of "$measure" 3)
  wall="$1 [$2, $3]"
  set -- $(column_of "$measure" 4)
  printf "  %-20s wall %-26s CPU %s [%s, %s]\n" "$measure" "$wall" "$1" "$2" "$3"
done

"$bench" --write-large "$work/large.SEQ"
echo
echo "Peak resident memory, $runs runs each (MB: median, highest):"
for what in open titrate; do
  : > "$work/time.txt"
  i=0
  while [ "$i" -lt "$runs" ]; do
    /usr/bin/time -f "%M" -a -o "$work/time.txt" "$bench" --once "$what" "$work/large.SEQ" \
      > /dev/null 2>&1
    i=$((i + 1))
  done
  set -- $(stats < "$work/time.txt")
  awk -v w="$what" -v m="$1" -v h="$3" 'BEGIN { printf "  %-8s %7.1f  %7.1f\n", w, m / 1024, h / 1024 }'
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
