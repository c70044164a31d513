#!/usr/bin/env bash
# The installed tree under prefix $1 holds exactly what a user's system should get, with the modes
# a system expects, and icons of the sizes their folders name. $2 is ON when the window is built,
# $3 the source's examples folder, $4 the Python module's file name (empty when it is not built),
# $5 the project's version.
set -u
. "$(dirname "$0")/lib.sh"
prefix=$1 gui=$2 examples=$3 module=${4:-} version=${5:-}
need file

if ! difference=$(diff <(expected_files "$examples" "$gui" "$module" "$version") \
  <(files_under "$prefix")); then
  fail "the installed files differ from the expected ones (< missing, > unexpected):"
  echo "$difference" >&2
fi

# The README installed is the project's own: the guide to what was installed.
cmp -s "$prefix/share/doc/solvane/README.md" "$examples/../README.md" ||
  fail "share/doc/solvane/README.md is not the project's README"

while read -r path; do
  mode=$(stat -c %a "$prefix/$path")
  case $path in
    bin/*) want=755 ;;
    *) want=644 ;;
  esac
  [ "$mode" = "$want" ] || fail "$path has mode $mode instead of $want"
done < <(files_under "$prefix")

if [ "$gui" = ON ]; then
  for png in "$prefix"/share/icons/hicolor/*x*/apps/org.solvane.Solvane.png; do
    size=$(basename "$(dirname "$(dirname "$png")")")
    description=$(file -b "$png")
    [[ $description == "PNG image data, ${size/x/ x }, "* ]] ||
      fail "the icon in $size is not a PNG of that size: $description"
  done
  description=$(file -b "$prefix/share/icons/hicolor/scalable/apps/org.solvane.Solvane.svg")
  [[ $description == "SVG Scalable Vector Graphics image"* ]] ||
    fail "the scalable icon is not an SVG: $description"
fi
finish
