#!/usr/bin/env bash
# The installed menu entry under prefix $1 passes desktop-file-validate without a word, and names a
# program and an icon that the installation holds.
set -u
. "$(dirname "$0")/lib.sh"
prefix=$1
need desktop-file-validate
entry=$prefix/share/applications/org.solvane.Solvane.desktop

report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate rejects the entry"
[ -z "$report" ] || fail "desktop-file-validate: $report"

key() { sed -n "s/^$1=//p" "$entry"; }
exec=$(key Exec)
[ -x "$prefix/bin/${exec%% *}" ] || fail "Exec=$exec names no installed program"
icon=$(key Icon)
[ "$icon" = org.solvane.Solvane ] || fail "Icon=$icon is not the program's own icon"
for folder in scalable 16x16 32x32 48x48; do
  ls "$prefix/share/icons/hicolor/$folder/apps/$icon".* >/dev/null 2>&1 ||
    fail "Icon=$icon has no file in hicolor/$folder"
done
[ "$(key StartupWMClass)" = solvane ] ||
  fail "StartupWMClass is not solvane, the class Qt gives the program's windows"
finish
