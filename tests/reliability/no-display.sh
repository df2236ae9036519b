#!/bin/sh
# The demo without a window system to use: forced onto X11 with DISPLAY naming a server that
# does not exist and with DISPLAY unset, forced onto Wayland with WAYLAND_DISPLAY naming a
# compositor that does not exist, and with OGL_PLATFORM naming no backend of the program, it
# has to end at once with exit status 1 and one line on standard error that names what it
# tried; left to choose with no display, it ends the same way unless a headless limit asks
# for the headless backend (the line then says how to ask), and given a frame count it falls
# back to the headless backend, says why in one line (every backend tried, in table order)
# and ends with status 0.
#   usage: no-display.sh DEMO
set -u
demo=$1
name=no_display
. "$(dirname "$0")/expect-ending.sh"

number=4242
while xdpyinfo -display ":$number" >/dev/null 2>&1; do number=$((number + 1)); done

check 1 "ogl: OGL_PLATFORM=x11: cannot open X display \":$number\"" OGL_PLATFORM=x11 DISPLAY=":$number"
check 1 "ogl: OGL_PLATFORM=x11: cannot open X display (DISPLAY is not set)" -u DISPLAY OGL_PLATFORM=x11
check 1 "ogl: OGL_PLATFORM=wayland: cannot connect to Wayland display \"ogl-nowhere-$$\"" OGL_PLATFORM=wayland WAYLAND_DISPLAY="ogl-nowhere-$$"
check 1 "ogl: OGL_PLATFORM=nonsense is not a window system of this program; built in: wayland, x11, headless" OGL_PLATFORM=nonsense
check 1 "ogl: $no_wayland; x11: cannot open X display (DISPLAY is not set); $unasked" -u WAYLAND_DISPLAY -u DISPLAY
check 1 "ogl: $no_wayland; x11: cannot open X display \":$number\"; $unasked" -u WAYLAND_DISPLAY DISPLAY=":$number" OGL_HEADLESS_UNTIMED=1
check 0 "ogl: $no_wayland; x11: cannot open X display \":$number\"; using headless" -u WAYLAND_DISPLAY DISPLAY=":$number" OGL_HEADLESS_FRAMES=2
check 0 "ogl: $no_wayland; x11: cannot open X display (DISPLAY is not set); using headless" -u WAYLAND_DISPLAY -u DISPLAY OGL_HEADLESS_FRAMES=2
[ "$failed" -eq 0 ] && echo "no_display: passed"
exit "$failed"
