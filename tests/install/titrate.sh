#!/usr/bin/env bash
# The installed solvane-titrate under prefix $1 titrates an installed example: its header and its
# record line, with the very numbers that the build's own program $2 writes for it.
set -u
. "$(dirname "$0")/lib.sh"
prefix=$1 built=$2
example=$prefix/share/doc/solvane/examples/hen_lysozyme.SEQ

if ! output=$("$prefix/bin/solvane-titrate" "$example"); then
  fail "the installed solvane-titrate failed on the installed hen_lysozyme.SEQ"
fi
header=$(sed -n 1p <<<"$output")
record=$(sed -n 2p <<<"$output")
[ "$header" = $'name\tlength\tpHi\tcharge_pH7.00' ] || fail "unexpected header line: $header"
number='[0-9]+(\.[0-9]+)?' tab=$'\t'
pattern="^sp\\|P00698\\|LYSC_CHICK${tab}147${tab}${number}${tab}-?${number}\$"
[[ $record =~ $pattern ]] ||
  fail "the record line is not hen lysozyme's name, 147 residues, pHi and charge: $record"
[ "$(wc -l <<<"$output")" -eq 2 ] || fail "expected a header and one record line, got: $output"

reference=$("$built" "$example")
[ "$output" = "$reference" ] ||
  fail "the installed program writes \"$record\", the build's own \"$(sed -n 2p <<<"$reference")\""
finish
