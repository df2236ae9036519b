#!/bin/sh
# Runs a windowed program on the X display in DISPLAY, waits for its window, checks that one
# pixel shows the background colour and another something drawn on it, closes the window as
# a window manager's close box does and expects exit status 0.
#   usage: run-window.sh PROGRAM TITLE XTOOL BACKGROUND_X BACKGROUND_Y "R G B" DRAWN_X DRAWN_Y
set -u
# shellcheck source=tests/package/close-window.sh
. "$(dirname "$0")/close-window.sh"
program=$1
title=$2
xtool=$3
x=$4
y=$5
colour=$6
drawn_x=$7
drawn_y=$8
# OGL_PACKAGE_LAUNCHER: what runs the program, if anything does (wine for a Windows build).
# shellcheck disable=SC2086 # a command and its words, or nothing
${OGL_PACKAGE_LAUNCHER:-} "$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null' EXIT
fail() {
  echo "run-window.sh: $program: $*" >&2
  exit 1
}
"$xtool" wait "$title" 10 >/dev/null || fail "no window \"$title\""
# The first frame comes soon after the window; on a loaded machine it may take a while.
tries=0
while seen=$("$xtool" pixel "$title" "$x" "$y") && [ "$seen" != "$colour" ] && [ "$tries" -lt 100 ]; do
  sleep 0.1
  tries=$((tries + 1))
done
[ -n "${seen:-}" ] || fail "cannot read the window"
[ "$seen" = "$colour" ] || fail "($x, $y) shows ($seen), not the background ($colour)"
drawn=$("$xtool" pixel "$title" "$drawn_x" "$drawn_y") || fail "cannot read the window"
[ "$drawn" != "$colour" ] || fail "nothing drawn at ($drawn_x, $drawn_y): OnPaint did not draw"
close_window "$pid" "$title" "$xtool"
echo "$title: window shown, background ($colour) at ($x, $y), ($drawn) drawn at ($drawn_x, $drawn_y), closed with exit status 0"
