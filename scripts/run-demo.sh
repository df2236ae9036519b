#!/usr/bin/env bash
# Sets everything up on a Debian machine, builds the demo and runs it, on the Wayland
# compositor or X server of the session. Without either it starts a virtual X server, lets the
# cube turn for three seconds, saves a screenshot, closes the window through the window
# manager protocol and says where the PNG is.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup-debian.sh"
bash "$root/scripts/build.sh" build
demo="$root/build/demo/ogldemo"

if [ -n "${WAYLAND_DISPLAY:-}" ] || { [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; }; then
  exec "$demo"
fi

png=${OGL_SCREENSHOT:-$root/build/ogldemo.png}
exec "$root/tests/integration/with-xvfb.sh" "$root/scripts/screenshot-demo.sh" "$demo" "$png" "$root/build/tests/demo/ogl_xtool"
