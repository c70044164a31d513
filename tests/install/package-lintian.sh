#!/usr/bin/env bash
# lintian finds no error and no warning in the Debian package built in folder $1 for the newest
# entry of changelog $2; it prints what it finds, notes included.
set -u
. "$(dirname "$0")/lib.sh"
deb=$(package_file "$1" "$2") || exit 1
need lintian
lintian --info --display-info --fail-on error,warning "$deb" || fail "lintian rejects $deb"
finish
