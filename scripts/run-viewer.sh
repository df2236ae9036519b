#!/usr/bin/env bash
# Sets everything up on a Debian machine, builds the model viewer and shows FILE in it (by
# default a model of the assimp-testmodels package). Without a display it starts a virtual
# X server, lets the model turn for two seconds, saves a screenshot, closes the window through
# the window manager protocol and says where the PNG is.
#   scripts/run-viewer.sh [FILE]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
model=${1:-/usr/share/assimp/models/glTF2/2CylinderEngine-glTF-Binary/2CylinderEngine.glb}
bash "$root/scripts/setup-debian.sh"
bash "$root/scripts/build.sh" build
viewer="$root/build/examples/viewer/oglview"

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec "$viewer" "$model"
fi

png=${OGL_SCREENSHOT:-$root/build/oglview.png}
exec "$root/tests/integration/with-xvfb.sh" "$root/scripts/screenshot-viewer.sh" "$viewer" "$model" "$png" \
  "$root/build/tests/demo/ogl_xtool"
