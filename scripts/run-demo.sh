#!/usr/bin/env bash
# Sets everything up on a Debian machine, builds the demo (and only what it needs) and runs
# it. Without a display it starts a virtual X server, lets the cube turn for three seconds,
# saves a screenshot, closes the window through the window manager protocol and says where
# the PNG is.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup-debian.sh"
demo="$root/build/demo/ogldemo"

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  bash "$root/scripts/build.sh" build -- --target ogldemo
  exec "$demo"
fi

# Headless: the window probe that takes the screenshot and closes the window is built too.
bash "$root/scripts/build.sh" build -- --target ogldemo ogl_xtool
png=${OGL_SCREENSHOT:-$root/build/ogldemo.png}
exec "$root/tests/integration/with-xvfb.sh" "$root/scripts/screenshot-demo.sh" "$demo" "$png" "$root/build/tests/demo/ogl_xtool"
