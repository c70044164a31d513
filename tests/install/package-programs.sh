#!/usr/bin/env bash
# The programs of the Debian package built in folder $1 for the newest entry of changelog $2, as
# unpacked from it: stripped, every library found, and the packaged solvane-titrate titrates the
# packaged example to the very numbers of the sanitizer build installed under prefix $3, since
# the titration is meant to be the same to the last bit on every build. $4 is ON when the window
# is built.
set -u
. "$(dirname "$0")/lib.sh"
deb=$(package_file "$1" "$2") || exit 1
prefix=$3 gui=$4
need file ldd
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb cannot unpack the package"

programs=(solvane-titrate)
[ "$gui" = ON ] && programs+=(solvane)
for program in "${programs[@]}"; do
  path=$root/usr/bin/$program
  [[ $(file -b "$path") == *", stripped" ]] || fail "$program is not stripped: $(file -b "$path")"
  missing=$(ldd "$path" | grep "not found")
  [ -z "$missing" ] || fail "$program needs libraries that are not found: $missing"
done

example=share/doc/solvane/examples/hen_lysozyme.SEQ
packaged=$("$root/usr/bin/solvane-titrate" "$root/usr/$example") ||
  fail "the packaged solvane-titrate failed on the packaged hen_lysozyme.SEQ"
staged=$("$prefix/bin/solvane-titrate" "$prefix/$example")
if [ -z "$packaged" ] || [ "$packaged" != "$staged" ]; then
  fail "the package's program writes \"$packaged\", the sanitizer build's \"$staged\""
fi
finish
