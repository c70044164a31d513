#!/bin/sh
# help2man reads the table of built-in pKa sets in --help as a list of options and reflows it into
# a paragraph per set. This puts the table back as --help prints it, as preformatted lines, so the
# manual page shows the same columns as the terminal.
#
#   preformat-sets.sh MANUAL_PAGE PROGRAM > FIXED_MANUAL_PAGE
set -eu
page=$1 program=$2
table=$(mktemp)
trap 'rm -f "$table"' EXIT
# The table: from the line after the one ending "own table:" to the first empty line; a man page
# writes "-" as "\-" and a line may not begin with "." or "'".
"$program" --help | awk '
  done { next }
  started && /^$/ { done = 1; next }
  started { gsub(/\\/, "\\e"); gsub(/-/, "\\-"); sub(/^[.'"'"']/, "\\\\\\&&"); print; next }
  /own table:$/ { started = 1 }
' > "$table"
[ -s "$table" ] || { echo "$0: no table of pKa sets in $program --help" >&2; exit 1; }
awk -v table="$table" '
  state == 0 && /^Built\\-in pKa sets/ { state = 1 }
  state == 1 && /^\.TP/ {
    print ".PP"; print ".nf"
    while ((getline line < table) > 0) print line
    print ".fi"
    state = 2; next
  }
  state == 2 && /^\.(SH|PP)/ { state = 3 }
  state == 2 { next }
  { print }
' "$page"
