#!/bin/sh
# Checks the Win32 host example under Wine on the X display in DISPLAY, from the screen: the
# view's frame fills the host window's client area left of the button panel, a drag on it
# turns the picture, a resize of the host gives a whole frame at the new size, a click on the
# host's native button changes the view's background, and closing the host ends the program
# with status 0. Wine's X window of a top-level window is its client area.
# Usage: check-win32-host.sh WINDOWS_BUILD_DIR XTOOL (the Linux build's ogl_xtool)
set -u
# shellcheck source=tests/package/close-window.sh
. "$(dirname "$0")/../package/close-window.sh"
build=$1
xtool=$2
title="OGLScene in Win32"
panel=160 # the example's button panel, right of the view
background="24 24 40"
pid=
trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null; wineserver -k 2>/dev/null' EXIT
fail() {
  echo "FAILED: the Win32 host under Wine: $*"
  exit 1
}

pixel() { "$xtool" pixel "$title" "$1" "$2"; }
# Sets W and H to the client area's size.
measure() {
  # shellcheck disable=SC2046 # the words of "window X Y W H"
  set -- $("$xtool" geometry "$title" | head -n 1)
  W=$4
  H=$5
}
# Waits up to 10 s for the command "$@" to succeed.
within() {
  tries=0
  until "$@"; do
    [ "$tries" -ge 100 ] && return 1
    sleep 0.1
    tries=$((tries + 1))
  done
}
# The colours across the view's middle row, as one line.
row() {
  for x in $((W / 8)) $((W / 5)) $((W / 4)) $(((W - panel) / 2)) $((W / 2)) $((W * 3 / 5)); do pixel "$x" $((H / 2)); done |
    tr '\n' ' '
}
# Whether the frame at the current size is whole: the background at the view's four corners
# and beside the panel, the panel's own colour right of that, and the cube in the middle.
whole_frame() {
  measure
  v=$((W - panel))
  for p in "2 2" "$((v - 3)) 2" "2 $((H - 3))" "$((v - 3)) $((H - 3))"; do
    [ "$(pixel "${p% *}" "${p#* }")" = "$background" ] || return 1
  done
  [ "$(pixel $((v + 3)) $((H - 3)))" != "$background" ] || return 1
  [ "$(pixel $((v / 2)) $((H / 2)))" != "$background" ]
}

wine "$build/examples/win32-host/ogl_win32_host.exe" 2>/dev/null &
pid=$!
"$xtool" wait "$title" 30 >/dev/null || fail "no window \"$title\""
within whole_frame || fail "the first frame does not fill the client area ${W}x${H} left of the panel"
echo "ok: the view's frame fills the host's client area ${W}x${H} left of its ${panel}-pixel panel"

before=$(row)
"$xtool" drag "$title" 1 $((W / 4)) $((H / 2)) $((W / 4 + 120)) $((H / 2 + 40))
turned() { [ "$(row)" != "$before" ]; }
within turned || fail "a drag on the view did not turn the picture (middle row: $before)"
echo "ok: a drag turns the picture"

"$xtool" resize "$title" 820 520
resized() { measure && [ "$W" -ne 0 ] && [ "$W" != "$old_w" ] && whole_frame; }
old_w=$W
within resized || fail "after the resize the frame is not whole at ${W}x${H}"
echo "ok: resized to ${W}x${H}, a whole frame at the new size"

# The button lies at the top of the panel.
"$xtool" drag "$title" 1 $((W - panel / 2)) 24 $((W - panel / 2)) 24
green() { [ "$(pixel 2 2)" = "40 96 40" ]; }
within green || fail "the button did not change the background (corner: $(pixel 2 2))"
echo "ok: the host's button changes the view's background"

close_window "$pid" "$title" "$xtool"
pid=
echo "ok: closing the host ends the program with status 0"
