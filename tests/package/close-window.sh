# Sourced by the package test's run-*.sh scripts, which define fail: close_window asks the
# window TITLE to close as a window manager's close box does, waits up to 5 s for the
# program's process PID to end and fails unless it ends with exit status STATUS (0 if not given).
#   usage: close_window PID TITLE XTOOL [STATUS]
# shellcheck shell=sh
close_window() {
  "$3" close "$2" || fail "cannot ask the window to close"
  ticks=0
  while kill -0 "$1" 2>/dev/null; do
    [ "$ticks" -ge 50 ] && fail "still running 5 s after the close request"
    sleep 0.1
    ticks=$((ticks + 1))
  done
  status=0
  wait "$1" || status=$?
  [ "$status" -eq "${4:-0}" ] || fail "exit status $status, not ${4:-0}"
}
