#!/bin/sh
# How fast solvane-titrate gets through a proteome-sized file, and how much memory it needs.
#
#   bench/cli-throughput.sh [BUILD_DIR]      (default build/release, made by `make release`)
#
# 1. cli_bench generates a 200 MB sequence file and measures, interleaved in one run, the pHi of
#    every record as the program computes it, and the least any program must do with the file:
#    read it and count its letters once. Medians, spread and their ratio are printed.
# 2. The program itself runs on the same file: wall time and peak resident memory.
# RUNS sets the number of repetitions (default 10). The machine may be shared: look at the
# spread before trusting a median.
set -eu

build=${1:-build/release}
runs=${RUNS:-10}
bench="$build/bench/cli_bench"
program="$build/cli/solvane-titrate"
for f in "$bench" "$program"; do
  [ -x "$f" ] || { echo "missing $f: build it first (make release)" >&2; exit 1; }
done
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (Debian package time)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
fasta="$work/proteome-200MB.fasta"
"$bench" --write-fasta "$fasta"
bytes=$(wc -c < "$fasta")
echo "file: $bytes bytes, $(grep -c '^>' "$fasta") records; load average: $(cut -d' ' -f1-3 /proc/loadavg)"

# Median, lowest and highest of the numbers on standard input.
stats() {
  sort -g | awk '{ v[NR] = $1 } END {
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%s %s %s\n", m, v[1], v[NR] }'
}

"$bench" --benchmark_repetitions="$runs" --benchmark_enable_random_interleaving=true \
  --benchmark_format=csv 2>/dev/null > "$work/bench.csv"
times_of() { grep "^\"$1/real_time\"," "$work/bench.csv" | cut -d, -f3 | stats; }
set -- $(times_of BM_ReadAndCountLetters)
read_med=$1 read_low=$2 read_high=$3
set -- $(times_of BM_TitrateEveryRecord)
titr_med=$1 titr_low=$2 titr_high=$3

awk -v b="$bytes" -v rm="$read_med" -v rl="$read_low" -v rh="$read_high" \
    -v tm="$titr_med" -v tl="$titr_low" -v th="$titr_high" -v n="$runs" 'BEGIN {
  printf "\nGoogle Benchmark, %d interleaved repetitions (ms: median [lowest, highest]):\n", n
  printf "  read and count letters  %7.1f [%.1f, %.1f]  %6.0f MB/s\n", rm, rl, rh, b / rm / 1e3
  printf "  pHi of every record     %7.1f [%.1f, %.1f]  %6.0f MB/s\n", tm, tl, th, b / tm / 1e3
  printf "  ratio of medians        %7.2f  (from %.2f to %.2f between extremes)\n", tm / rm, tl / rh, th / rl
}'

: > "$work/time.txt"
i=0
while [ "$i" -lt "$runs" ]; do
  /usr/bin/time -f "%e %M" -a -o "$work/time.txt" "$program" --quiet "$fasta" > /dev/null
  i=$((i + 1))
done
set -- $(cut -d' ' -f1 "$work/time.txt" | stats)
wall_med=$1 wall_low=$2 wall_high=$3
set -- $(cut -d' ' -f2 "$work/time.txt" | stats)
rss_med=$1 rss_high=$3

awk -v b="$bytes" -v wm="$wall_med" -v wl="$wall_low" -v wh="$wall_high" -v rm="$rss_med" \
    -v rh="$rss_high" -v n="$runs" 'BEGIN {
  printf "\nsolvane-titrate on the file, %d runs:\n", n
  printf "  wall time  %.2f s median [%.2f, %.2f]  %.0f MB/s\n", wm, wl, wh, b / wm / 1e6
  printf "  peak resident memory  %.1f MB median, %.1f MB highest\n", rm / 1024, rh / 1024
}'
