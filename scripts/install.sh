#!/usr/bin/env bash
# Installs build folder $1 under prefix $2 (within $DESTDIR when it is set), and notes beside the
# build's install_manifest.txt, in install_folders.txt, every folder the installation created, so
# that uninstall.sh removes those and no folder that was there before. Both lists name their
# paths without $DESTDIR, as installed systems see them.
#
#   scripts/install.sh BUILD_DIR PREFIX
set -eu
build=$1 prefix=$2
root=${DESTDIR:-}$prefix
destdir=${DESTDIR:-}
folders() {
  [ -d "$root" ] && find "$root" -type d | while IFS= read -r folder; do
    echo "${folder#"$destdir"}"
  done | LC_ALL=C sort
  true
}

before=$(mktemp)
trap 'rm -f "$before"' EXIT
mkdir -p "$root"
folders > "$before"
cmake --install "$build" --prefix "$prefix"
# Folders that came with the installation; a later installation adds its own to the list.
{
  [ -f "$build/install_folders.txt" ] && cat "$build/install_folders.txt"
  folders | LC_ALL=C comm -13 "$before" -
} | LC_ALL=C sort -u > "$build/install_folders.txt.new"
mv "$build/install_folders.txt.new" "$build/install_folders.txt"
