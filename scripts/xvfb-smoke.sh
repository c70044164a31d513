#!/usr/bin/env bash
# Starts the program in a virtual X server and waits for its main window to appear.
set -u
program=$1
export QT_QPA_PLATFORM=xcb
log=$(mktemp)
trap 'rm -f "$log"' EXIT
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  "$1" & pid=$!
  for _ in $(seq 1 100); do
    if xwininfo -root -tree 2>/dev/null | grep -q "\"Solvane Editor: \""; then
      kill "$pid"; wait "$pid" 2>/dev/null; exit 0
    fi
    kill -0 "$pid" 2>/dev/null || { echo "the program ended before showing its window"; exit 1; }
    sleep 0.2
  done
  kill "$pid"; echo "no window captioned \"Solvane Editor: \" appeared"; exit 1
' smoke "$program" >"$log" 2>&1
status=$?
cat "$log"
exit $status
