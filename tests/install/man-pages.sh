#!/usr/bin/env bash
# The installed manual pages under prefix $1 read without a warning from man and have the NAME
# line that whatis and apropos index; solvane-titrate's names every option of the installed
# program's --help, so a --help that help2man misread shows here. $2 is ON when the window is
# built, and solvane's page is checked too.
set -u
. "$(dirname "$0")/lib.sh"
prefix=$1 gui=$2
need man lexgrog
export LC_ALL=C.UTF-8 MANWIDTH=80

pages=(solvane-titrate)
[ "$gui" = ON ] && pages+=(solvane)
for name in "${pages[@]}"; do
  page=$prefix/share/man/man1/$name.1.gz
  [ -f "$page" ] || { fail "$name.1.gz is not installed"; continue; }
  warnings=$(man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man warns about $name.1.gz: $warnings"
  whatis=$(lexgrog "$page")
  [[ $whatis == *": \"$name - "?* ]] || fail "$name.1.gz has no NAME line for whatis: $whatis"
done

text=$(man -E ascii -l "$prefix/share/man/man1/solvane-titrate.1.gz" 2>/dev/null)
options=$("$prefix/bin/solvane-titrate" --help | grep -oE -- '--[a-z][a-z-]+' | sort -u)
[ -n "$options" ] || fail "the installed solvane-titrate --help names no option"
for option in $options; do
  grep -qF -- "$option" <<<"$text" || fail "solvane-titrate.1.gz does not name $option"
done
grep -qF "solvane-titrate [OPTION]... FILE..." <<<"$text" ||
  fail "solvane-titrate.1.gz has no synopsis taken from the usage line"
# The table of built-in pKa sets keeps its rows: a set's name and values on one line, as --help
# prints them (help2man once made a paragraph of each).
squeezed=$(tr -s ' ' <<<"$text")
rows=$("$prefix/bin/solvane-titrate" --help | awk '/own table:$/ { on = 1; next } on && /^$/ { exit } on' |
  grep -E '^  [a-z]' | tr -s ' ')
[ -n "$rows" ] || fail "the installed solvane-titrate --help has no table of pKa sets"
while IFS= read -r row; do
  grep -qF -- "$row" <<<"$squeezed" || fail "solvane-titrate.1.gz lost the table row \"$row\""
done <<<"$rows"
finish
