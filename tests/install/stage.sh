#!/usr/bin/env bash
# Installs build folder $1 into the empty folder $2 as a user's system would hold it under /usr,
# for the installation tests to run and check.
set -eu
build=$1 stage=$2
rm -rf "$stage"
DESTDIR=$stage cmake --install "$build" --prefix /usr
