#!/usr/bin/env bash
# The programs of the Debian package built in folder $1 for the newest entry of changelog $2, as
# unpacked from it: stripped, every library found, and the packaged solvane-titrate titrates the
# packaged example to the very numbers of the sanitizer build installed under prefix $3, since
# the titration is meant to be the same to the last bit on every build. $4 is ON when the window
# is built. $5 names the Python module's file when it is built: then Debian's python3 imports
# the package python3-solvane as unpacked, and its pI of the example is the staged program's.
set -u
. "$(dirname "$0")/lib.sh"
deb=$(package_file "$1" "$2") || exit 1
prefix=$3 gui=$4 module=${5:-}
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

if [ -n "$module" ]; then
  python_deb=$(package_file "$1" "$2" python3-solvane) || exit 1
  dpkg-deb -x "$python_deb" "$root" || fail "dpkg-deb cannot unpack python3-solvane"
  library=$root/usr/lib/python3/dist-packages/solvane/$module
  [[ $(file -b "$library") == *", stripped" ]] || fail "$module is not stripped: $(file -b "$library")"
  # The pI and the exact pI in full, as solvane-titrate --digits all writes them.
  script='import sys, solvane
(record,) = solvane.read_fasta(sys.argv[1])
result = solvane.titrate(record.sequence)
print(repr(result.pI), repr(result.pI_exact), solvane.__version__)'
  python=$(env -u LD_PRELOAD PYTHONPATH="$root/usr/lib/python3/dist-packages" \
    PYTHONDONTWRITEBYTECODE=1 /usr/bin/python3 -c "$script" "$root/usr/$example") ||
    fail "Debian's python3 cannot titrate with the packaged module"
  staged=$("$prefix/bin/solvane-titrate" --digits all --exact "$prefix/$example" | cut -f 3,5 |
    sed -n 2p | tr '\t' ' ')
  upstream=$(dpkg-parsechangelog -l "$2" -S Version)
  upstream=${upstream%-*}
  [ "$python" = "$staged $upstream" ] ||
    fail "the packaged module gives pI, pI_exact and version \"$python\", the staged program's \"$staged\" and $upstream"
  check_python_metadata "$root/usr/lib/python3/dist-packages" "$upstream"
fi
finish
