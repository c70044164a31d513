#!/usr/bin/env bash
# Starts the program in a virtual X server, waits for its main window, then quits it as a user
# would: Ctrl+Q, and Enter on the question's default button, Yes. The program must end by itself.
set -u
program=$1
if ! command -v xvfb-run >/dev/null || ! command -v xdotool >/dev/null; then
  echo "skipped: xvfb-run or xdotool is not installed"
  exit 77
fi
export QT_QPA_PLATFORM=xcb
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  "$1" & pid=$!
  window=""
  for _ in $(seq 1 100); do
    window=$(xdotool search --name "^Solvane Editor: $" 2>/dev/null | head -n 1)
    [ -n "$window" ] && break
    kill -0 "$pid" 2>/dev/null || { echo "the program ended before showing its window"; exit 1; }
    sleep 0.2
  done
  [ -n "$window" ] || { kill "$pid"; echo "no window captioned \"Solvane Editor: \" appeared"; exit 1; }
  for _ in $(seq 1 50); do
    xdotool windowfocus --sync "$window" key --clearmodifiers ctrl+q 2>/dev/null
    sleep 0.3
    xdotool key Return 2>/dev/null
    for _ in $(seq 1 10); do
      kill -0 "$pid" 2>/dev/null || { wait "$pid"; exit $?; }
      sleep 0.1
    done
  done
  kill "$pid"; echo "the program did not quit after Ctrl+Q and Yes"; exit 1
' smoke "$program" 2>&1 | grep -v "XGetInputFocus"
exit "${PIPESTATUS[0]}"
