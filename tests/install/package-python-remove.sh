#!/usr/bin/env bash
# The Debian package python3-solvane built in folder $1 for the newest entry of changelog $2,
# installed with dpkg, imported by root (which writes compiled files beside the Python files),
# then removed: nothing of the package is left, and "import solvane" fails again. It changes what
# is installed on the machine, so it runs only as root, and only where python3-solvane is not
# installed already (a user's installation is never touched); it skips otherwise.
set -u
. "$(dirname "$0")/lib.sh"
deb=$(package_file "$1" "$2" python3-solvane) || exit 1
if [ "$(id -u)" != 0 ]; then
  echo "skipped: installing a package needs root"
  exit 77
fi
if dpkg-query -W -f='${Status}' python3-solvane 2>/dev/null | grep -q installed; then
  echo "skipped: python3-solvane is installed on this machine already"
  exit 77
fi
need dpkg python3
folder=/usr/lib/python3/dist-packages/solvane
trap 'dpkg --purge python3-solvane >/dev/null 2>&1' EXIT
dpkg -i "$deb" >/dev/null || fail "dpkg cannot install $deb"
env -u PYTHONDONTWRITEBYTECODE -u LD_PRELOAD /usr/bin/python3 -c 'import solvane; solvane.titrate("GDKHY")' ||
  fail "the installed module cannot be imported"
[ -n "$(find "$folder" -name '*.pyc' 2>/dev/null)" ] ||
  fail "no compiled file was written: the removal below proves nothing"
dpkg -r python3-solvane >/dev/null || fail "dpkg cannot remove python3-solvane"
left=$(find "$folder" 2>/dev/null)
[ -z "$left" ] || fail "the removal left $left"
if env -u LD_PRELOAD /usr/bin/python3 -c 'import solvane' 2>/dev/null; then
  fail "\"import solvane\" still succeeds after the package was removed"
fi
finish
