#!/bin/sh
# A few seconds of the real demo, ended the way a window manager's close box does it
# (close), or by another client destroying its window (destroy, as xdotool windowclose or a
# session manager does). It has to end with exit status 0 and print nothing: in the sanitizer
# build any report of AddressSanitizer, UndefinedBehaviorSanitizer or LeakSanitizer lands on
# standard error.
#   usage: clean-run.sh DEMO XTOOL [SECONDS [close|destroy]]
set -u
demo=$1
xtool=$2
seconds=${3:-3}
how=${4:-close}
work=$(mktemp -d)
client=
trap '[ -n "$client" ] && kill -KILL "$client" 2>/dev/null; rm -rf "$work"' EXIT
fail() {
  echo "clean_run: FAILED: $*" >&2
  [ -s "$work/err" ] && cat "$work/err" >&2
  exit 1
}

"$demo" >"$work/out" 2>"$work/err" &
client=$!
"$xtool" wait Form1 30 >/dev/null || fail "the demo's window did not show"
sleep "$seconds"
kill -0 "$client" 2>/dev/null || fail "the demo ended by itself"
"$xtool" "$how" Form1 || fail "could not $how the window"
ticks=0
while kill -0 "$client" 2>/dev/null; do
  [ "$ticks" -ge 300 ] && fail "the demo still runs 30 s after the $how request"
  sleep 0.1
  ticks=$((ticks + 1))
done
wait "$client"
status=$?
client=
echo "$how after $seconds s: exit status $status, $(wc -c <"$work/err") bytes on standard error"
[ "$status" -eq 0 ] || fail "exit status $status, not 0"
[ -s "$work/err" ] && fail "the demo printed on standard error"
[ -s "$work/out" ] && fail "the demo printed on standard output"
echo "clean_run: passed"
