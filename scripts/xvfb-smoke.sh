#!/usr/bin/env bash
# Starts the program in a virtual X server, waits for its main window, then quits it as a user
# would: Ctrl+Q, and Enter on the question's default button, Yes. The program must end by itself.
# Every step waits for the window it talks to before it types, so a busy machine only makes the
# script slower; what never came is named when a wait runs out.
set -u
program=$1
if ! command -v xvfb-run >/dev/null || ! command -v xdotool >/dev/null; then
  echo "skipped: xvfb-run or xdotool is not installed"
  exit 77
fi
export QT_QPA_PLATFORM=xcb
export SMOKE_TIMEOUT=${SMOKE_TIMEOUT:-60}  # seconds each wait may take
xvfb-run -a -s "-screen 0 1280x1024x24" bash ${SMOKE_TRACE:+-x} -c '
  "$1" & pid=$!

  # Waits until the command in "$@" succeeds, the program ends, or SMOKE_TIMEOUT runs out.
  wait_for() {
    local deadline=$((SECONDS + SMOKE_TIMEOUT))
    while ((SECONDS < deadline)); do
      "$@" && return 0
      kill -0 "$pid" 2>/dev/null || return 2
      sleep 0.1
    done
    return 1
  }
  # Visible windows only: the program also owns a hidden window named after it, in lower case,
  # and names are matched in any case.
  window_named() {
    found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
    [ -n "$found" ]
  }
  no_window_named() { ! window_named "$1"; }
  program_ended() { ! kill -0 "$pid" 2>/dev/null; }
  give_up() { kill "$pid" 2>/dev/null; echo "$1"; exit 1; }

  wait_for window_named "^Solvane Editor: $"
  case $? in
    1) give_up "no window captioned \"Solvane Editor: \" appeared within ${SMOKE_TIMEOUT} s" ;;
    2) echo "the program ended before showing its window"; exit 1 ;;
  esac
  main=$found

  # Ctrl+Q until the question is there: a key sent before the window takes input is lost.
  asked() { window_named "^Solvane$"; }
  press_quit() {
    xdotool windowactivate --sync "$main" 2>/dev/null
    xdotool windowfocus --sync "$main" key --clearmodifiers ctrl+q 2>/dev/null
    SMOKE_TIMEOUT=5 wait_for asked
  }
  wait_for press_quit
  case $? in
    1) give_up "the question \"Really want to quit Solvane?\" never came after Ctrl+Q" ;;
    2) echo "the program ended on Ctrl+Q without asking"; exit 1 ;;
  esac
  question=$found

  # Enter on the question, until it is answered; the focus stays on it, never on the main window.
  answer() {
    xdotool windowactivate --sync "$question" 2>/dev/null
    xdotool windowfocus --sync "$question" key --clearmodifiers Return 2>/dev/null
    SMOKE_TIMEOUT=5 wait_for no_window_named "^Solvane$"
  }
  wait_for answer
  [ $? = 1 ] && give_up "the question was never answered: its window stayed after Enter"

  wait_for program_ended
  [ $? = 1 ] && give_up "the program did not quit after Ctrl+Q and Yes"
  wait "$pid"
' smoke "$program" 2>&1 | grep -v "XGetInputFocus"
exit "${PIPESTATUS[0]}"
