#!/usr/bin/env bash
# The installed AppStream data under prefix $1 passes appstreamcli, alone and with the rest of
# the installed tree, launches the installed menu entry, and its newest release is the project's
# version $2.
set -u
. "$(dirname "$0")/lib.sh"
prefix=$1 version=$2
need appstreamcli
metainfo=$prefix/share/metainfo/org.solvane.Solvane.metainfo.xml
# appstreamcli keeps a cache; the test's own stays out of the user's.
XDG_CACHE_HOME=$(mktemp -d)
export XDG_CACHE_HOME
trap 'rm -rf "$XDG_CACHE_HOME"' EXIT

appstreamcli validate --strict --no-net "$metainfo" || fail "appstreamcli validate rejects the metainfo"
appstreamcli validate-tree --strict --no-net "$(dirname "$prefix")" ||
  fail "appstreamcli validate-tree rejects the installed tree"

launchable=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$metainfo")
[ -f "$prefix/share/applications/$launchable" ] ||
  fail "the launchable \"$launchable\" is not an installed menu entry"
id=$(sed -n 's|.*<id>\(.*\)</id>.*|\1|p' "$metainfo")
[ "$launchable" = "$id.desktop" ] || fail "the id $id and the menu entry $launchable differ"
newest=$(grep -m1 -o '<release version="[^"]*"' "$metainfo" | cut -d'"' -f2)
[ "$newest" = "$version" ] ||
  fail "the newest release in the metainfo is \"$newest\", the project's version $version"
finish
