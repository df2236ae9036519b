#!/bin/sh
# The demo stopped by Ctrl-C (SIGINT) and by a termination request (SIGTERM) while it
# animates: it says so in one line and ends by that signal (exit status 128 + its number).
#   usage: interrupted.sh DEMO   (DISPLAY set to a running X server)
set -u
demo=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

check() {
  signal=$1
  expected=$2
  status_wanted=$3
  "$demo" 2>"$work/err" &
  pid=$!
  sleep 1
  kill "-$signal" "$pid"
  wait "$pid"
  status=$?
  echo "SIG$signal: exit status $status, standard error:"
  cat "$work/err"
  if [ "$status" -ne "$status_wanted" ] || [ "$(cat "$work/err")" != "$expected" ]; then
    echo "interrupted: FAILED: expected status $status_wanted and the one line: $expected" >&2
    failed=1
  fi
}

check INT "ogl: interrupted" 130
check TERM "ogl: terminated" 143
[ "$failed" -eq 0 ] && echo "interrupted: passed"
exit "$failed"
