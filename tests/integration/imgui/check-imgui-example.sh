#!/usr/bin/env bash
# Runs the ImGui example on the X display in DISPLAY and checks, on its pixels, that the ImGui
# window shows where the example puts it, that an XTest drag on its slider changes the
# background and leaves the camera where it was, that a drag outside turns the camera, that
# keys go to ImGui while it edits the slider as text and to the controller once it is done,
# and that closing the window ends the example with status 0.
# usage: check-imgui-example.sh EXAMPLE XTOOL PROFILE   (PROFILE: core or compatibility)
set -euo pipefail

if [ $# -ne 3 ]; then
  echo "usage: check-imgui-example.sh EXAMPLE XTOOL PROFILE" >&2
  exit 2
fi
example=$1
xtool=$2
profile=$3
title=ImGui
out=$(mktemp)
trap 'kill "$pid" 2>/dev/null || true; rm -f "$out"' EXIT
fail() {
  echo "check-imgui-example.sh ($profile): $*" >&2
  exit 1
}

args=()
[ "$profile" = core ] && args=(--core)
"$example" "${args[@]}" >"$out" &
pid=$!
"$xtool" wait "$title" 10 >/dev/null || fail "no window"

pixel() { "$xtool" pixel "$title" "$1" "$2"; }
# Waits up to 10 s for the shell condition in $1, evaluated again after each pause.
await() {
  for _ in $(seq 100); do
    eval "$1" && return 0
    sleep 0.1
  done
  return 1
}

background="24 24 40"
# The panel: 220 x 70 at (10, 10) of the view, which fills the window.
inside_panel() { [ "$(pixel 15 75)" != "$background" ] && [ "$(pixel 225 75)" != "$background" ]; }
outside_panel() { [ "$(pixel 234 75)" = "$background" ] && [ "$(pixel 15 84)" = "$background" ]; }
await 'inside_panel && outside_panel' ||
  fail "panel not at (10, 10, 220, 70): $(pixel 15 75) $(pixel 225 75) inside, $(pixel 234 75) $(pixel 15 84) outside"
grep -q "^context [0-9.]* $profile\$" "$out" || fail "not a $profile context: $(cat "$out")"

# A point of the grid's middle line below the target, which a turn of the camera moves away.
line_x=239
line_y=300
line_drawn() { [ "$(pixel $line_x $line_y)" != "$(pixel 470 350)" ]; }
line_drawn || fail "no grid line at ($line_x, $line_y): $(pixel $line_x $line_y)"

# The slider's grab sits at its left end for 24 of 255; the drag takes it well to the right.
"$xtool" drag "$title" 1 37 46 150 46
await '[ "$(pixel 470 350)" != "$background" ]' || fail "the slider's drag left the background $(pixel 470 350)"
red=$(pixel 470 350 | cut -d' ' -f1)
[ "$red" -gt 100 ] || fail "the background's red is $red after the drag"
line_drawn || fail "the slider's drag turned the camera"

"$xtool" drag "$title" 1 240 250 340 250
await '! line_drawn' || fail "the drag outside the panel did not turn the camera"
inside_panel || fail "the panel went with the camera's turn"

# The picture below the panel, where the camera's turns show and the text cursor does not.
scene() { xwd -silent -id "$window" | convert xwd:- -crop 480x250+0+100 +repage rgb:- | md5sum; }
window=$("$xtool" wait "$title" 1)
key() { "$xtool" key "$title" "$@"; }
# Ctrl and a click make the slider a text field: typed digits set the value, an arrow key
# moves the text cursor and not the camera. The earlier presses gave the view the focus; a
# click there without Ctrl would set about 70, not 128.
key Control_L down
"$xtool" drag "$title" 1 60 46 60 46
key Control_L up
for k in 1 2 8; do key "$k"; done
await '[ "$(pixel 470 350)" = "128 24 40" ]' || fail "typing 128 into the slider gave $(pixel 470 350)"
before=$(scene)
key Left
sleep 0.5
[ "$(scene)" = "$before" ] || fail "an arrow key that ImGui took turned the camera"
# Enter ends the editing; the arrow key is the controller's again once a frame has taken the
# Enter (ImGui tells whether it wants the keyboard once a frame; a key in the same frame as the
# Enter is still its own, as a person's keys a frame apart never are).
key Return
sleep 0.3
key Left
await '[ "$(scene)" != "$before" ]' || fail "an arrow key after the editing did not turn the camera"

"$xtool" close "$title"
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || fail "the example ended with status $status"
echo "check-imgui-example.sh ($profile): panel in place, slider to red $red, typed 128;" \
  "the camera turned only outside the panel and by a key ImGui did not want"
