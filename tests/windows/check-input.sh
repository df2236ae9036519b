#!/bin/sh
# Drags the pointer across the input probe's view under Wine on the X display in DISPLAY,
# with XTest (xdotool), and checks that the Win32 backend reported the press, the moves and
# the release, each once, at the places the drag went through.
# Usage: check-input.sh BUILD_DIR (the cross build)
set -u
build=$1
out=$(mktemp)
wine "$build/tests/input/input_probe.exe" >"$out" 2>/dev/null &
probe=$!
finish() {
  kill "$probe" 2>/dev/null
  wineserver -k 2>/dev/null
  rm -f "$out"
}
trap finish EXIT

fail() {
  echo "FAILED: input under Wine: $*"
  tr -d '\r' <"$out" | sed 's/^/  probe: /'
  exit 1
}

. "$(dirname "$0")/await-line.sh"

await '^View\.Paint$' >/dev/null || fail "the probe's view never painted"
window=$(xdotool search --onlyvisible --name '^InputProbe$' | head -n 1)
[ -n "$window" ] || fail "no window InputProbe"
eval "$(xdotool getwindowgeometry --shell "$window")"
# The middle of the window lies on the view, which fills most of it.
x=$((X + WIDTH / 2))
y=$((Y + HEIGHT / 2))
xdotool mousemove "$x" "$y"
moved=$(await '^View\.MouseMove\(\[\], [0-9]+, [0-9]+\)$') || fail "no move over the view"
vx=$(printf '%s' "$moved" | sed -E 's/.*\[\], ([0-9]+), ([0-9]+)\)$/\1/')
vy=$(printf '%s' "$moved" | sed -E 's/.*\[\], ([0-9]+), ([0-9]+)\)$/\2/')

: >"$out.expected"
expect() {
  printf '%s\n' "$2" >>"$out.expected"
  $1
  await "^$(printf '%s' "$2" | sed 's/[][().]/\\&/g')\$" >/dev/null || fail "no $2"
}
expect "xdotool mousedown 1" "View.MouseDown(mbLeft, [ssLeft], $vx, $vy)"
expect "xdotool mousemove $((x + 40)) $((y + 30))" "View.MouseMove([ssLeft], $((vx + 40)), $((vy + 30)))"
expect "xdotool mousemove $((x + 80)) $((y + 60))" "View.MouseMove([ssLeft], $((vx + 80)), $((vy + 60)))"
expect "xdotool mouseup 1" "View.MouseUp(mbLeft, [], $((vx + 80)), $((vy + 60)))"
# Each once, and nothing else of the buttons or moves in between. (After the release the
# system sends a move of its own, as Windows does when the capture ends.)
tr -d '\r' <"$out" | grep -E '^View\.Mouse(Down|Up|Move)' | sed '1d' | awk '{ print } /MouseUp/ { exit }' >"$out.heard"
if ! cmp -s "$out.expected" "$out.heard"; then
  echo "expected:"
  cat "$out.expected"
  rm -f "$out.expected" "$out.heard"
  fail "the drag came otherwise"
fi
rm -f "$out.expected" "$out.heard"
echo "ok: a drag under Wine reaches the view: press at ($vx, $vy), two moves, release at ($((vx + 80)), $((vy + 60)))"
