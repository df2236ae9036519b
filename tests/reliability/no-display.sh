#!/bin/sh
# The demo without a window system to use: DISPLAY naming a server that does not exist,
# DISPLAY unset, WAYLAND_DISPLAY naming a compositor that does not exist, and OGL_PLATFORM
# naming no backend of the program. Each time it has to end at once with exit status 1 and one
# line on standard error that names what it tried (every backend built in, in table order).
#   usage: no-display.sh DEMO
set -u
demo=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# Runs the demo with the environment changes in "$@" and checks its ending.
check() {
  expected=$1
  shift
  started=$(date +%s%N)
  env "$@" timeout 20 "$demo" >"$work/out" 2>"$work/err"
  status=$?
  took=$((($(date +%s%N) - started) / 1000000))
  lines=$(wc -l <"$work/err")
  echo "$*: exit status $status after $took ms, $lines line(s) on standard error:"
  cat "$work/err"
  if [ "$status" -ne 1 ] || [ "$lines" -ne 1 ] || ! grep -qF "$expected" "$work/err"; then
    echo "no_display: FAILED: expected exit status 1 and the one line: $expected" >&2
    failed=1
  fi
}

number=4242
while xdpyinfo -display ":$number" >/dev/null 2>&1; do number=$((number + 1)); done

no_wayland="wayland: no Wayland display (WAYLAND_DISPLAY is not set)"
check "ogl: $no_wayland; x11: cannot open X display \":$number\"" -u WAYLAND_DISPLAY DISPLAY=":$number"
check "ogl: $no_wayland; x11: cannot open X display (DISPLAY is not set)" -u WAYLAND_DISPLAY -u DISPLAY
check "ogl: wayland: cannot connect to Wayland display \"ogl-nowhere-$$\"" -u DISPLAY WAYLAND_DISPLAY="ogl-nowhere-$$"
check "ogl: OGL_PLATFORM=nonsense is not a window system of this program; built in: wayland, x11" OGL_PLATFORM=nonsense
[ "$failed" -eq 0 ] && echo "no_display: passed"
exit "$failed"
