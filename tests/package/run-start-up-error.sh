#!/bin/sh
# Runs a program whose start-up fails on the X display in DISPLAY: the error shows in a
# message box titled "Error", which is closed as a user closes it; the program must then end
# with exit status 1, having written TEXT on standard error.
#   usage: run-start-up-error.sh PROGRAM XTOOL TEXT
set -u
program=$1
xtool=$2
text=$3
errors=$(mktemp)
"$program" 2>"$errors" &
pid=$!
trap 'kill "$pid" 2>/dev/null; rm -f "$errors"' EXIT
fail() {
  echo "run-start-up-error.sh: $program: $*" >&2
  exit 1
}
"$xtool" wait Error 10 >/dev/null || fail "no message box \"Error\""
"$xtool" close Error || fail "cannot close the message box"
status=0
wait "$pid" || status=$?
[ "$status" -eq 1 ] || fail "exit status $status, not 1"
grep -qF "$text" "$errors" || fail "standard error does not say \"$text\": $(cat "$errors")"
echo "start-up refused with exit status 1: $(cat "$errors")"
