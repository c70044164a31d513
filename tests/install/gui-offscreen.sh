#!/usr/bin/env bash
# The installed program $1 starts with no display at all, on Qt's offscreen platform, and is
# still running a few seconds later: its window loaded and its event loop runs. Nothing can be
# typed into an offscreen window from outside, so the window's caption and the quit question are
# checked under Xvfb by the test beside this one.
set -u
. "$(dirname "$0")/lib.sh"
program=$1
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
chmod 700 "$runtime"

env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$runtime" \
  "$program" &
pid=$!
sleep 3
if kill -0 "$pid" 2>/dev/null; then
  kill "$pid"
  wait "$pid" 2>/dev/null
else
  wait "$pid"
  fail "the program ended within 3 s of its start, with status $?"
fi
finish
