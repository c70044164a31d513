#!/usr/bin/env bash
# Runs every fuzz target built in BUILD for SECONDS seconds, one after another, from its seeds
# and the inputs that once broke it, with a fresh working corpus in BUILD/corpus/<target>: the
# fuzzer writes only there and, for what it finds, in BUILD/findings/<target>/.
# Usage: fuzz/run-fuzzers.sh BUILD SECONDS [TARGET...]
set -euo pipefail

build=$(realpath "$1")
seconds=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for program in "$build"/fuzz/fuzz_*; do targets+=("${program##*/fuzz_}"); done
fi

# The locales the build compiled for the number texts' target.
if [ -d "$build/fuzz/locales" ]; then export LOCPATH="$build/fuzz/locales"; fi
# What the C library keeps to the end once LOCPATH is set is no leak of the program's: the
# project's suppressions say which, for the fuzzer's leak checks as for the tests.
suppressions=$(cd "$here/.." && pwd)/tests/support/lsan.supp
export LSAN_OPTIONS="suppressions=$suppressions:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

failed=()
for target in "${targets[@]}"; do
  corpus=$build/corpus/$target
  findings=$build/findings/$target
  rm -rf "$corpus" "$findings"
  mkdir -p "$corpus" "$findings" "$build/logs"
  inputs=("$here/seeds/$target")
  if [ -d "$here/regressions/$target" ]; then inputs+=("$here/regressions/$target"); fi
  echo "== $target: $seconds s"
  # A run that outlasts 10 s on one input is a finding too: no input of this size should.
  if ! "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
      -artifact_prefix="$findings/" "$corpus" "${inputs[@]}" > "$build/logs/$target.log" 2>&1; then
    failed+=("$target")
  fi
  grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb|Done)' "$build/logs/$target.log" || true
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "findings in: ${failed[*]} (see $build/logs/ and $build/findings/)"
  exit 1
fi
echo "no findings"
