#!/bin/sh
# Runs a command against a private weston on its headless backend (pixman renderer, the
# screenshooter allowed): makes a private XDG_RUNTIME_DIR, starts weston on a socket named
# after this process, waits until it answers, runs the command with WAYLAND_DISPLAY and
# XDG_RUNTIME_DIR set to it (and DISPLAY unset, so that nothing falls back to X), stops the
# compositor by its pid and returns the command's exit status. The command finds the
# compositor's pid in OGL_TEST_COMPOSITOR_PID.
#   usage: with-weston.sh [--control MODULE] [--scale N] command [argument...]
# --control loads a weston module (the tests' ogl_weston_control); --scale sets the output's.
set -u

modules=
scale=1
while [ $# -gt 0 ]; do
  case "$1" in
    --control) modules="--modules=$2"; shift 2 ;;
    --scale) scale=$2; shift 2 ;;
    *) break ;;
  esac
done
if [ $# -eq 0 ]; then
  echo "usage: with-weston.sh [--control MODULE] [--scale N] command [argument...]" >&2
  exit 2
fi

runtime=$(mktemp -d "${TMPDIR:-/tmp}/ogl-weston-XXXXXX") || exit 1
chmod 700 "$runtime"
socket="ogl-wayland-$$"
server=
stop_server() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
    server=
  fi
  rm -rf "$runtime"
}
trap stop_server EXIT
trap 'stop_server; exit 130' INT TERM

# No animations, so that a window shows its own pixels from its first frame on (the shell
# fades and zooms windows in by default); --idle-time=0: no screen saver that would stop the
# repaints during a long test.
cat >"$runtime/weston.ini" <<'INI'
[shell]
animation=none
close-animation=none
startup-animation=none
focus-animation=none
INI
XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --use-pixman --width=1024 --height=768 \
  --scale="$scale" --socket="$socket" --config="$runtime/weston.ini" --idle-time=0 --debug $modules \
  --log="$runtime/weston.log" >/dev/null 2>&1 &
server=$!

ticks=0
until XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket weston-info >/dev/null 2>&1; do
  if ! kill -0 "$server" 2>/dev/null || [ "$ticks" -ge 100 ]; then
    echo "with-weston.sh: weston did not come up" >&2
    cat "$runtime/weston.log" >&2 2>/dev/null
    exit 1
  fi
  sleep 0.1
  ticks=$((ticks + 1))
done

env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" OGL_TEST_COMPOSITOR_PID="$server" "$@"
status=$?
stop_server
exit "$status"
