#!/usr/bin/env bash
# Shows the demo with its view aligned to the client area (Align = alClient) at its stored
# size and at 640 by 400 on the X display in DISPLAY, and saves a PNG of each window.
# usage: screenshot-client-view.sh DEMO_CLIENT XTOOL OUT_DIR
set -euo pipefail

if [ $# -ne 3 ]; then
  echo "usage: screenshot-client-view.sh DEMO_CLIENT XTOOL OUT_DIR" >&2
  exit 2
fi
demo=$1
xtool=$2
out=$3
mkdir -p "$out"
"$demo" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
window=$("$xtool" wait Form1 10)
sleep 1
xwd -silent -id "$window" | convert xwd:- "png:$out/client-view-435x300.png"
"$xtool" resize Form1 640 400
sleep 1
xwd -silent -id "$window" | convert xwd:- "png:$out/client-view-640x400.png"
"$xtool" close Form1
wait "$pid"
trap - EXIT
echo "$out/client-view-435x300.png $out/client-view-640x400.png"
