# shellcheck shell=bash
# Shared by the installation tests. Each check says what broke and the script goes on, so one run
# lists every fault; `finish` then fails the test when any check did.
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# A missing tool fails the test: it must never pass for want of the tool that checks.
need() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || {
      echo "FAIL: $tool is not installed (make deps installs it)" >&2
      exit 1
    }
  done
}

finish() {
  [ "$failures" -eq 0 ] || exit 1
  echo "all checks passed"
}

# The files of an installed tree, relative to it and sorted.
files_under() {
  (cd "$1" && find . \( -type f -o -type l \) | sed 's|^\./||' | LC_ALL=C sort)
}

# The Python package's files as installed under /usr, for module file $1 (none when it is empty)
# of version $2: the package and its metadata beside it.
python_files() {
  [ -n "$1" ] || return 0
  local file
  for file in __init__.py __init__.pyi py.typed "$1"; do
    echo "lib/python3/dist-packages/solvane/$file"
  done
  for file in METADATA RECORD top_level.txt; do
    echo "lib/python3/dist-packages/solvane-$2.dist-info/$file"
  done
}

# Python's tools know the package installed in folder $1 as version $2 by its metadata alone:
# importlib.metadata gives the version, and `pip show -f` the package with every file of it, as
# its RECORD lists them with their true hashes. Nothing is imported, so a sanitizer build's
# module is checked as well.
check_python_metadata() {
  local site=$1 version=$2 said listed installed
  need /usr/bin/python3
  /usr/bin/python3 -m pip --version >/dev/null 2>&1 || {
    echo "FAIL: Debian's pip is not installed (make deps installs python3-pip)" >&2
    exit 1
  }
  site_python() {
    env -u LD_PRELOAD PYTHONPATH="$site" PYTHONDONTWRITEBYTECODE=1 \
      PIP_DISABLE_PIP_VERSION_CHECK=1 PIP_NO_INPUT=1 /usr/bin/python3 -s "$@"
  }
  said=$(site_python -c 'import importlib.metadata as m; print(m.version("solvane"))') ||
    fail "importlib.metadata does not know the package in $site"
  [ "$said" = "$version" ] || fail "importlib.metadata gives version \"$said\", not $version"
  said=$(site_python -m pip show -f solvane 2>/dev/null) || fail "pip show does not know the package"
  grep -qx "Name: solvane" <<<"$said" || fail "pip show names no package solvane: $said"
  grep -qx "Version: $version" <<<"$said" || fail "pip show gives no version $version: $said"
  listed=$(sed -n '/^Files:$/,$p' <<<"$said" | sed -n 's/^  //p' | LC_ALL=C sort)
  installed=$(cd "$site" && find solvane "solvane-$version.dist-info" -type f | LC_ALL=C sort)
  [ "$listed" = "$installed" ] || fail "pip show -f lists other files than those installed:
$(diff <(echo "$installed") <(echo "$listed"))"
  # shellcheck disable=SC2016
  said=$(site_python -c '
import base64, hashlib, importlib.metadata as m, pathlib
for entry in m.distribution("solvane").files:
    if entry.hash is None:
        continue
    data = pathlib.Path(entry.locate()).read_bytes()
    digest = base64.urlsafe_b64encode(hashlib.sha256(data).digest()).rstrip(b"=").decode()
    if (entry.hash.mode, entry.hash.value, entry.size) != ("sha256", digest, len(data)):
        print(entry)') || fail "the RECORD cannot be read"
  [ -z "$said" ] || fail "the RECORD's hash or size is wrong for: $said"
}

# What an installation must hold under its prefix: both programs' files when the window is built
# ($2 = ON), solvane-titrate's alone otherwise; the examples from folder $1 in both; the Python
# package with module file $3 of version $4 when there is one.
expected_files() {
  local examples=$1 gui=$2 module=${3:-} version=${4:-} app=org.solvane.Solvane size example
  {
    python_files "$module" "$version"
    echo bin/solvane-titrate
    echo share/man/man1/solvane-titrate.1.gz
    echo share/doc/solvane/copyright
    echo share/doc/solvane/README.md
    echo share/doc/solvane/examples/README.md
    for example in "$examples"/*.SEQ; do echo "share/doc/solvane/examples/${example##*/}"; done
    if [ "$gui" = ON ]; then
      echo bin/solvane
      echo share/man/man1/solvane.1.gz
      echo share/applications/$app.desktop
      echo share/metainfo/$app.metainfo.xml
      echo share/icons/hicolor/scalable/apps/$app.svg
      for size in 16 24 32 48 64 128 256; do
        echo "share/icons/hicolor/${size}x${size}/apps/$app.png"
      done
    fi
  } | LC_ALL=C sort
}

# The package `make package` built in folder $1 for the newest entry of Debian changelog $2:
# solvane, or the one named $3 (python3-solvane); the test fails at once when it is not there.
package_file() {
  need dpkg-parsechangelog dpkg-deb
  local version arch deb
  version=$(dpkg-parsechangelog -l "$2" -S Version)
  arch=$(dpkg --print-architecture)
  deb=$1/${3:-solvane}_${version}_$arch.deb
  [ -f "$deb" ] || {
    echo "FAIL: $deb is missing: make package builds it" >&2
    exit 1
  }
  echo "$deb"
}
