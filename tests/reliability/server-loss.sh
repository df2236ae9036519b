#!/bin/sh
# The X server goes away while the demo animates. The demo has to end by itself within a
# few seconds, with exit status 1 and one line on standard error saying that the connection
# to the display was lost. The server is this script's own, started with -displayfd so that
# it picks a free display number, and killed without warning.
#   usage: server-loss.sh DEMO
set -u
demo=$1
work=$(mktemp -d)
server=
client=
cleanup() {
  [ -n "$client" ] && kill -KILL "$client" 2>/dev/null
  [ -n "$server" ] && kill -KILL "$server" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "server_loss: FAILED: $*" >&2
  exit 1
}

# Waits up to $2 tenths of a second for process $1 to end; true when it has.
ended_within() {
  ticks=0
  while kill -0 "$1" 2>/dev/null; do
    [ "$ticks" -ge "$2" ] && return 1
    sleep 0.1
    ticks=$((ticks + 1))
  done
  return 0
}

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
server=$!
ticks=0
until [ -s "$work/display" ]; do
  kill -0 "$server" 2>/dev/null || fail "Xvfb did not start"
  [ "$ticks" -ge 100 ] && fail "Xvfb gave no display number"
  sleep 0.1
  ticks=$((ticks + 1))
done
display=":$(head -n 1 "$work/display")"

DISPLAY=$display env -u WAYLAND_DISPLAY "$demo" >"$work/out" 2>"$work/err" &
client=$!
ticks=0
until DISPLAY=$display xwininfo -name Form1 >/dev/null 2>&1; do
  kill -0 "$client" 2>/dev/null || fail "the demo ended before its window showed: $(cat "$work/err")"
  [ "$ticks" -ge 300 ] && fail "the demo's window did not show"
  sleep 0.1
  ticks=$((ticks + 1))
done
# Let the cube turn for a moment, then take the server away.
sleep 1
kill -0 "$client" 2>/dev/null || fail "the demo ended before the server went away"
kill -KILL "$server"
wait "$server" 2>/dev/null
server=
started=$(date +%s%N)

ended_within "$client" 100 || fail "the demo still runs 10 s after the server went away"
wait "$client"
status=$?
client=
took=$((($(date +%s%N) - started) / 1000000))
lines=$(wc -l <"$work/err")
echo "server gone: the demo ended after $took ms with exit status $status and $lines line(s) on standard error:"
cat "$work/err"
[ "$status" -eq 1 ] || fail "exit status $status, not 1"
[ "$lines" -eq 1 ] || fail "$lines lines on standard error, not 1"
grep -q "lost the connection to X display $display" "$work/err" || fail "the message does not name the lost display"
echo "server_loss: passed"
