#!/usr/bin/env bash
# Sets everything up on a Debian machine, builds the demo (and only what it needs) and runs
# it, on the Wayland compositor or X server of the session. Without either it runs the demo on
# the headless backend (EGL, no server) for three seconds and saves its last frame through the
# view's capture; where that fails (no EGL), or with OGL_SCREENSHOT_XVFB=1, it starts a
# virtual X server instead, lets the cube turn for three seconds, saves a screenshot and
# closes the window through the window manager protocol. It says where the PNG is.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup-debian.sh"
demo="$root/build/demo/ogldemo"

if [ -n "${WAYLAND_DISPLAY:-}" ] || { [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; }; then
  bash "$root/scripts/build.sh" build -- --target ogldemo
  exec "$demo"
fi

# Headless: the window probe that takes the screenshot and closes the window is built too.
bash "$root/scripts/build.sh" build -- --target ogldemo ogl_xtool
png=${OGL_SCREENSHOT:-$root/build/ogldemo.png}
mkdir -p "$(dirname "$png")"
# A whole PNG file: its signature first and its end chunk (IEND) last.
whole_png() {
  [ "$(head -c 8 "$1" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] &&
    [ "$(tail -c 12 "$1" | od -An -tx1 | tr -d ' \n')" = 0000000049454e44ae426082 ]
}
if [ "${OGL_SCREENSHOT_XVFB:-0}" != 1 ]; then
  rm -f "$png"
  if OGL_PLATFORM=headless OGL_HEADLESS_SECONDS=3 OGL_HEADLESS_CAPTURE="$png" "$demo" && whole_png "$png"; then
    echo "$png"
    exit 0
  fi
  echo "run-demo.sh: the headless run saved no frame; trying Xvfb" >&2
fi
exec "$root/tests/integration/with-xvfb.sh" "$root/scripts/screenshot-demo.sh" "$demo" "$png" "$root/build/tests/demo/ogl_xtool"
