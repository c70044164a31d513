#!/usr/bin/env bash
# Removes what install.sh put in from build folder $1: the files of its install_manifest.txt, then
# the folders of its install_folders.txt that are empty once those are gone, deepest first (both
# within $DESTDIR when it is set, as for the installation). It says what it removed, and nothing
# of what it leaves.
#
#   scripts/uninstall.sh BUILD_DIR
set -eu
build=$1
manifest=$build/install_manifest.txt
created=$build/install_folders.txt
[ -f "$manifest" ] || { echo "$manifest is missing: nothing to uninstall"; exit 1; }

destdir=${DESTDIR:-}
while IFS= read -r file || [ -n "$file" ]; do  # the last line has no line end
  file=$destdir$file
  if [ -e "$file" ] || [ -L "$file" ]; then rm -f -- "$file" && echo "removed $file"; fi
done < "$manifest"

[ -f "$created" ] || exit 0
LC_ALL=C sort -r "$created" | while IFS= read -r folder; do
  folder=$destdir$folder
  if [ -d "$folder" ] && [ -z "$(ls -A -- "$folder")" ]; then
    rmdir -- "$folder" && echo "removed folder $folder"
  fi
done
rm -f "$created"
