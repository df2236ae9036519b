#!/bin/sh
# Runs the orbit example on the X display in DISPLAY and drives it as a user would: the first
# frame shows the cube's red front face in the middle, a left drag of a quarter of the view's
# height to the right turns the camera a quarter round the cube (the left face, magenta, in
# the middle), a second drag shows three faces, saved as a PNG screenshot; then the window is
# closed as a window manager's close box does and exit status 0 is expected.
#   usage: run-orbit.sh PROGRAM XTOOL PNG
set -u
# shellcheck source=tests/package/close-window.sh
. "$(dirname "$0")/close-window.sh"
program=$1
xtool=$2
png=$3
title=Orbit
background="24 24 40"
# OGL_PACKAGE_LAUNCHER: what runs the program, if anything does (wine for a Windows build).
# shellcheck disable=SC2086 # a command and its words, or nothing
${OGL_PACKAGE_LAUNCHER:-} "$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null' EXIT
fail() {
  echo "run-orbit.sh: $*" >&2
  exit 1
}
# Waits up to 10 s for the pixel X Y to show the colour R G B; on a loaded machine a frame
# may take a while.
wait_for() {
  tries=0
  while seen=$("$xtool" pixel "$title" "$1" "$2") && [ "$seen" != "$3" ] && [ "$tries" -lt 100 ]; do
    sleep 0.1
    tries=$((tries + 1))
  done
  [ "${seen:-}" = "$3" ] || fail "($1, $2) shows (${seen:-nothing}), not ($3) $4"
}
window=$("$xtool" wait "$title" 10) || fail "no window \"$title\""
wait_for 4 4 "$background" "(the background)"
wait_for 240 180 "230 51 51" "(the front face)"
# A drag across the view's height is a whole turn; the view fills the client area, whose
# height is the frame's business (360 without a window manager, less under Wine's frame).
height=$("$xtool" geometry "$title" | awk '/^window/ { print $5; exit }')
"$xtool" drag "$title" 1 200 180 $((200 + height / 4)) 180 || fail "cannot drag"
wait_for 240 180 "230 51 230" "(the left face, after a quarter turn)"
"$xtool" drag "$title" 1 240 150 200 190 || fail "cannot drag"
sleep 0.5
mkdir -p "$(dirname "$png")"
xwd -silent -id "$window" | convert xwd:- "png:$png" || fail "cannot save the screenshot"
close_window "$pid" "$title" "$xtool"
echo "$title: the first frame, two drags that turn the camera, closed with exit status 0"
