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

# The Python package's files as installed under /usr, for module file $1 (none when it is empty).
python_files() {
  [ -n "$1" ] || return 0
  local file
  for file in __init__.py __init__.pyi py.typed "$1"; do
    echo "lib/python3/dist-packages/solvane/$file"
  done
}

# What an installation must hold under its prefix: both programs' files when the window is built
# ($2 = ON), solvane-titrate's alone otherwise; the examples from folder $1 in both; the Python
# package with module file $3 when there is one.
expected_files() {
  local examples=$1 gui=$2 module=${3:-} app=org.solvane.Solvane size example
  {
    python_files "$module"
    echo bin/solvane-titrate
    echo share/man/man1/solvane-titrate.1.gz
    echo share/doc/solvane/copyright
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
