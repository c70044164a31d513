#!/usr/bin/env bash
# `make install` then `make uninstall`, as scripts/install.sh and scripts/uninstall.sh do them, of
# build folder $1 under a prefix that already holds folders and a file of another program: every
# file and every folder the installation made goes again, what was there stays, and the
# uninstallation says only what it removed.
set -u
. "$(dirname "$0")/lib.sh"
build=$1 scripts=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/usr/bin" "$root/usr/share/applications" "$root/usr/share/doc"
echo "another program's entry" > "$root/usr/share/applications/other.desktop"
before=$(cd "$root" && find . | LC_ALL=C sort)

DESTDIR=$root "$scripts/install.sh" "$build" /usr > /dev/null || fail "the installation failed"
[ -x "$root/usr/bin/solvane-titrate" ] || fail "nothing was installed"
[ -d "$root/usr/share/doc/solvane/examples" ] || fail "the examples' folder was not made"
said=$(DESTDIR=$root "$scripts/uninstall.sh" "$build") || fail "the uninstallation failed"

after=$(cd "$root" && find . | LC_ALL=C sort)
[ "$after" = "$before" ] || fail "the prefix differs from before the installation:
$(diff <(echo "$before") <(echo "$after"))"
unsaid=$(echo "$said" | grep -v "^removed ")
[ -z "$unsaid" ] || fail "the uninstallation said what it did not do: $unsaid"
echo "$said" | grep -qx "removed folder $root/usr/share/doc/solvane/examples" ||
  fail "the examples' folder is not said to be removed"
echo "$said" | grep -q "$root/usr/share/doc\$" &&
  fail "a folder that was there before is said to be removed"
finish
