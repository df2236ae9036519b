#!/bin/sh
# Runs a command against a private Xvfb: picks a free display number, starts the server,
# waits until it accepts connections, runs the command with DISPLAY set to it (and
# WAYLAND_DISPLAY unset, so that a program started inside a Wayland session still runs on
# this server) and the server's process id in OGL_XVFB_PID, stops the server and returns the
# command's exit status. The server ends with SIGTERM, so that it takes its socket and lock
# file with it.
set -u

if [ $# -eq 0 ]; then
  echo "usage: with-xvfb.sh command [argument...]" >&2
  exit 2
fi

accepts() { xdpyinfo -display ":$1" >/dev/null 2>&1; }

server=
stop_server() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
    server=
  fi
}
trap stop_server EXIT
trap 'stop_server; exit 130' INT TERM

# Start from a number that depends on the process id, so that runs in parallel rarely meet;
# a server that finds its display taken exits at once, and the next number is tried.
# -noreset: by default the server resets whenever its last client leaves and hangs up on
# clients that connect meanwhile, which breaks commands that connect more than once.
number=$(( $$ % 500 + 100 ))
tries=0
while [ -z "$server" ] && [ "$tries" -lt 50 ]; do
  if ! accepts "$number"; then
    # In a session of its own, so that Ctrl-C in a terminal reaches the command and not the
    # server under it. (A background job of this shell leads no process group, so setsid
    # runs Xvfb in place and $! is the server.)
    setsid Xvfb ":$number" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
    server=$!
    ticks=0
    until accepts "$number"; do
      if ! kill -0 "$server" 2>/dev/null || [ "$ticks" -ge 100 ]; then
        stop_server
        break
      fi
      sleep 0.1
      ticks=$((ticks + 1))
    done
    # Answering may have been another server that took the number meanwhile.
    if [ -n "$server" ] && ! kill -0 "$server" 2>/dev/null; then
      server=
    fi
  fi
  if [ -z "$server" ]; then
    number=$((number + 1))
    tries=$((tries + 1))
  fi
done

if [ -z "$server" ]; then
  echo "with-xvfb.sh: could not start Xvfb" >&2
  exit 1
fi

DISPLAY=":$number" OGL_XVFB_PID=$server env -u WAYLAND_DISPLAY "$@"
status=$?
stop_server
exit "$status"
