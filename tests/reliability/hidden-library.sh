#!/bin/sh
# The demo on a machine without libX11, with DISPLAY naming a server that answers: the tests'
# preload HIDELIB makes the loader refuse libX11.so.6. The X11 backend cannot start and its
# reason is the missing library: left to choose, the demo ends with status 1 and the one line
# of reasons, or falls back to the headless backend when a headless limit asks for it, saying
# why; forced onto X11 it ends with status 1 naming the library. Without DISPLAY the library
# is not needed, so the reason stays the missing display.
#   usage: hidden-library.sh DEMO HIDELIB   (with DISPLAY set and WAYLAND_DISPLAY unset)
set -u
demo=$1
hidelib=$2
name=hidden_library
. "$(dirname "$0")/expect-ending.sh"

if ! xdpyinfo >/dev/null 2>&1; then
  echo "$name: FAILED: DISPLAY=${DISPLAY-} does not reach a server" >&2
  exit 1
fi

# Beside what is preloaded already (the sanitizer run's Mesa driver).
hide="LD_PRELOAD=$hidelib${LD_PRELOAD:+:$LD_PRELOAD} OGL_TEST_HIDDEN_LIBRARIES=libX11.so.6"
missing="x11: libX11.so.6 not found"
# $hide is split into its two assignments on purpose.
# shellcheck disable=SC2086
{
  check 1 "ogl: $no_wayland; $missing; $unasked" $hide
  check 0 "ogl: $no_wayland; $missing; using headless" $hide OGL_HEADLESS_FRAMES=2
  check 1 "ogl: OGL_PLATFORM=x11: libX11.so.6 not found" $hide OGL_PLATFORM=x11
  check 1 "ogl: $no_wayland; x11: cannot open X display (DISPLAY is not set); $unasked" -u DISPLAY $hide
}
[ "$failed" -eq 0 ] && echo "$name: passed"
exit "$failed"
