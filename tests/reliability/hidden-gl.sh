#!/bin/sh
# The demo on a machine that lacks one of the OpenGL libraries that the backends open at run
# time, hidden from the loader by the tests' preload: a backend that needs the missing one is
# passed over with the library's name as its reason (and the program ends with status 1 and
# that line, or falls back as documented), while a backend that does not need it runs as
# usual. The cases of each window system run where it is there: X11 when DISPLAY is set,
# Wayland when WAYLAND_DISPLAY is, headless where WAYLAND_DISPLAY is not (once, with X11's).
#   usage: hidden-gl.sh DEMO HIDELIB
set -u
demo=$1
hidelib=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# Runs the demo with the preload added to what LD_PRELOAD holds (the sanitizer run's Mesa
# driver), OGL_TEST_HIDDEN_LIBRARIES set to the list given second and the environment changes
# in "$@" for at most 3 seconds, and checks its ending: the status given
# first, then its one line on standard error, or none for "". A demo still running when it
# is stopped ends with 124 and the line that says so.
check() {
  expected_status=$1
  hidden=$2
  expected=$3
  shift 3
  env "$@" LD_PRELOAD="${LD_PRELOAD:+$LD_PRELOAD }$hidelib" OGL_TEST_HIDDEN_LIBRARIES="$hidden" timeout 3 "$demo" \
    >"$work/out" 2>"$work/err"
  status=$?
  lines=$(wc -l <"$work/err")
  echo "$hidden hidden, $*: exit status $status, $lines line(s) on standard error:"
  cat "$work/err"
  if [ -z "$expected" ]; then
    [ "$status" -eq "$expected_status" ] && [ "$lines" -eq 0 ] && return
  elif [ "$status" -eq "$expected_status" ] && [ "$lines" -eq 1 ] && grep -qxF "$expected" "$work/err"; then
    return
  fi
  echo "hidden_gl: FAILED: expected exit status $expected_status and ${expected:-no line}" >&2
  failed=1
}

no_glx=libGLX.so.0:libGL.so.1
no_gl=libOpenGL.so.0:libGL.so.1
no_x11="x11: cannot open X display (DISPLAY is not set)"
no_wayland="wayland: no Wayland display (WAYLAND_DISPLAY is not set)"
stopped="ogl: terminated"
unasked="headless: not asked for; to run without a display, set OGL_PLATFORM=headless or one of OGL_HEADLESS_FRAMES, OGL_HEADLESS_SECONDS, OGL_HEADLESS_CAPTURE"
if [ -n "${DISPLAY:-}" ]; then
  check 1 "$no_glx" "ogl: $no_wayland; x11: libGLX.so.0 not found; $unasked" -u WAYLAND_DISPLAY
  check 0 "$no_glx" "ogl: $no_wayland; x11: libGLX.so.0 not found; using headless" -u WAYLAND_DISPLAY OGL_HEADLESS_FRAMES=2
  check 1 "$no_gl" "ogl: OGL_PLATFORM=x11: libOpenGL.so.0 not found" OGL_PLATFORM=x11
  check 1 libGLU.so.1 "ogl: OGL_PLATFORM=x11: libGLU.so.1 not found" OGL_PLATFORM=x11
  check 124 libEGL.so.1 "$stopped" OGL_PLATFORM=x11
fi
if [ -n "${WAYLAND_DISPLAY:-}" ]; then
  check 1 libEGL.so.1 "ogl: wayland: libEGL.so.1 not found; $no_x11; $unasked" -u DISPLAY
  check 124 "$no_glx" "$stopped" OGL_PLATFORM=wayland
fi
if [ -z "${WAYLAND_DISPLAY:-}" ]; then
  headless_frames="ogl: OGL_PLATFORM=headless: OGL_HEADLESS_FRAMES asks for frames, and none can come: no EGL display"
  check 1 libEGL.so.1 "$headless_frames: libEGL.so.1 not found" OGL_PLATFORM=headless OGL_HEADLESS_FRAMES=2
  check 1 "$no_gl" "$headless_frames: libOpenGL.so.0 not found" OGL_PLATFORM=headless OGL_HEADLESS_FRAMES=2
  check 0 "$no_glx" "" OGL_PLATFORM=headless OGL_HEADLESS_FRAMES=2
  # A run that asks for no frame goes on without OpenGL, as without an EGL driver.
  check 0 libEGL.so.1 "ogl: headless: no OpenGL: no EGL display: libEGL.so.1 not found" OGL_PLATFORM=headless \
    OGL_HEADLESS_SECONDS=1
fi
[ "$failed" -eq 0 ] && echo "hidden_gl: passed"
exit "$failed"
