#!/bin/sh
# Runs a windowed program under openbox on the X display in DISPLAY and checks that its
# view (the window's first child) fills the client area that the window manager's frame
# leaves, as a view with Align = alClient does; then closes it and expects exit status 0.
#   usage: run-client-view.sh PROGRAM TITLE XTOOL
set -u
# shellcheck source=tests/package/close-window.sh
. "$(dirname "$0")/close-window.sh"
program=$1
title=$2
xtool=$3
fail() {
  echo "run-client-view.sh: $program: $*" >&2
  exit 1
}
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
pid=
trap 'kill "$wm" 2>/dev/null; [ -z "$pid" ] || kill "$pid" 2>/dev/null' EXIT
tries=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
  [ "$tries" -ge 100 ] && fail "openbox did not take the screen"
  sleep 0.1
  tries=$((tries + 1))
done
"$program" &
pid=$!
"$xtool" wait "$title" 10 >/dev/null || fail "no window \"$title\""
# The frame's extents come after the window; the layout follows them.
tries=0
while geometry=$("$xtool" geometry "$title") && client=$(echo "$geometry" | awk '/^window/ { print $4, $5; exit }') &&
  view=$(echo "$geometry" | awk '/^child/ { print $4, $5; exit }') && [ "$view" != "$client" ] && [ "$tries" -lt 50 ]; do
  sleep 0.1
  tries=$((tries + 1))
done
[ "${view:-}" = "${client:-none}" ] || fail "the view is ${view:-missing} in a client area of ${client:-unknown}"
close_window "$pid" "$title" "$xtool"
echo "$title: under openbox its view fills the client area ($client), closed with exit status 0"
