#!/bin/sh
# Prints the frame rate of the Windows demo under Wine on the X display in DISPLAY: the
# buffer swaps that Wine's wgl trace reports during SECONDS after the first one.
# Usage: measure-frame-rate.sh BUILD_DIR [SECONDS]
set -u
build=$1
seconds=${2:-5}
log="$build/frame-rate-wgl.log"

swaps() { grep -c 'wglSwapBuffers' "$log" 2>/dev/null || true; }
now() { date +%s.%N; }

WINEDEBUG=+wgl wine "$build/demo/ogldemo.exe" >/dev/null 2>"$log" &
demo=$!
waited=0
while [ "$(swaps)" -eq 0 ] && [ "$waited" -lt 300 ] && kill -0 "$demo" 2>/dev/null; do
  sleep 0.1
  waited=$((waited + 1))
done
if [ "$(swaps)" -eq 0 ]; then
  echo "frame rate under Wine: not measured (the demo swapped no buffers within 30 s)"
else
  first=$(swaps)
  start=$(now)
  sleep "$seconds"
  last=$(swaps)
  end=$(now)
  awk -v n=$((last - first)) -v a="$start" -v b="$end" \
    'BEGIN { printf "frame rate under Wine: %d frames in %.2f s, %.1f frames per second\n", n, b - a, n / (b - a) }'
fi
kill "$demo" 2>/dev/null
wait "$demo" 2>/dev/null
wineserver -k 2>/dev/null
exit 0
