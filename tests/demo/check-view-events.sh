#!/bin/sh
# Starts the demo on the X display in DISPLAY and checks with `xwininfo -events` that its
# view's window selects the pointer, button, crossing, key and focus events.
# Usage: check-view-events.sh DEMO XTOOL (ogl_xtool, the tests' window probe)
set -u
demo=$1
xtool=$2
"$demo" &
pid=$!
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null' EXIT

form=$("$xtool" wait Form1 10) || { echo "FAILED: no window Form1"; exit 1; }
view=$(xwininfo -id "$form" -children | grep -E '^ +0x[0-9a-f]+ ' | head -n 1 | awk '{ print $1 }')
[ -n "$view" ] || { echo "FAILED: Form1 has no child window"; exit 1; }
# What the demo's own connection selects is listed under "Someone wants these events".
wanted=$(xwininfo -events -id "$view" | sed -n '/Someone wants these events:/,/Do not propagate/p')
status=0
for event in KeyPress KeyRelease ButtonPress ButtonRelease PointerMotion EnterWindow LeaveWindow FocusChange; do
  if printf '%s\n' "$wanted" | grep -qw "$event"; then
    echo "ok: the view's window $view selects $event"
  else
    echo "FAILED: the view's window $view does not select $event"
    status=1
  fi
done
exit "$status"
