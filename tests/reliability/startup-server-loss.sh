#!/bin/sh
# The X server goes away while the demo starts: RUNS times, a fresh Xvfb of this script's own,
# the demo launched on it and the server ended with SIGTERM 10 to 20 ms later (spread evenly
# over the runs): that cuts every client's connection as a crash would, and lets the server
# take its socket and lock file away, so that no later server meets them. Each ending is counted: exit status 1 with the one line about the lost
# display, exit status 1 with the one line that the display could not be opened (the server
# went before the connection was made), SIGSEGV, or anything else. Fails when any run ended
# otherwise than with status 1 and one of those lines.
#   usage: startup-server-loss.sh DEMO [RUNS]   (RUNS 20 by default)
set -u
demo=$1
runs=${2:-20}
work=$(mktemp -d)
server=
client=
cleanup() {
  [ -n "$client" ] && kill -KILL "$client" 2>/dev/null
  if [ -n "$server" ]; then
    kill -TERM "$server" 2>/dev/null
    wait "$server" 2>/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT

start_server() {
  : >"$work/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  server=$!
  ticks=0
  until [ -s "$work/display" ]; do
    if ! kill -0 "$server" 2>/dev/null || [ "$ticks" -ge 100 ]; then
      echo "startup_server_loss: Xvfb did not start" >&2
      exit 1
    fi
    sleep 0.1
    ticks=$((ticks + 1))
  done
  display=":$(head -n 1 "$work/display")"
}

lost=0
unopened=0
segv=0
other=0
run=0
while [ "$run" -lt "$runs" ]; do
  start_server
  # 10.0 ms to 20.0 ms, evenly over the runs.
  delay=$((10000 + run * 10000 / (runs > 1 ? runs - 1 : 1)))
  # X11 only: with the server gone before the connection, the headless backend would take over.
  DISPLAY=$display OGL_PLATFORM=x11 "$demo" >/dev/null 2>"$work/err" &
  client=$!
  sleep "0.0$(printf '%05d' "$delay")"
  kill -TERM "$server"
  wait "$server" 2>/dev/null
  server=
  ticks=0
  while kill -0 "$client" 2>/dev/null && [ "$ticks" -lt 100 ]; do
    sleep 0.1
    ticks=$((ticks + 1))
  done
  kill -KILL "$client" 2>/dev/null
  wait "$client"
  status=$?
  client=
  if [ "$status" -eq 1 ] && [ "$(wc -l <"$work/err")" -eq 1 ] &&
    grep -q "^ogl: lost the connection to X display $display\$" "$work/err"; then
    lost=$((lost + 1))
  elif [ "$status" -eq 1 ] && [ "$(wc -l <"$work/err")" -eq 1 ] &&
    grep -q "^ogl: OGL_PLATFORM=x11: cannot open X display \"$display\"\$" "$work/err"; then
    unopened=$((unopened + 1))
  elif [ "$status" -eq 139 ]; then
    segv=$((segv + 1))
    echo "run $((run + 1)) (kill after $((delay / 1000)) ms): SIGSEGV"
  else
    other=$((other + 1))
    echo "run $((run + 1)) (kill after $((delay / 1000)) ms): exit status $status, standard error:"
    cat "$work/err"
  fi
  run=$((run + 1))
done
echo "server killed 10-20 ms after launch, $runs runs: $lost lost the connection, $unopened could not open it," \
  "$segv SIGSEGV, $other other"
[ $((lost + unopened)) -eq "$runs" ] || { echo "startup_server_loss: FAILED" >&2; exit 1; }
echo "startup_server_loss: passed"
