#!/usr/bin/env bash
# lintian finds no error and no warning in the Debian packages built in folder $1 for the newest
# entry of changelog $2: solvane, and python3-solvane when $3 names the Python module's file; it
# prints what it finds, notes included.
set -u
. "$(dirname "$0")/lib.sh"
debs=()
deb=$(package_file "$1" "$2") || exit 1
debs+=("$deb")
if [ -n "${3:-}" ]; then
  deb=$(package_file "$1" "$2" python3-solvane) || exit 1
  debs+=("$deb")
fi
need lintian
for deb in "${debs[@]}"; do
  lintian --info --display-info --fail-on error,warning "$deb" || fail "lintian rejects $deb"
done
finish
