#!/usr/bin/env bash
# Runs the core-profile example on the X display in DISPLAY, checks that its view shows the
# navy background in a corner and the shaded triangle in the middle, saves a PNG screenshot of
# the window, closes it through WM_DELETE_WINDOW and checks that it ends with status 0.
# usage: screenshot-example.sh EXAMPLE PNG XTOOL   (XTOOL: the ogl_xtool program of the build)
set -euo pipefail

if [ $# -ne 3 ]; then
  echo "usage: screenshot-example.sh EXAMPLE PNG XTOOL" >&2
  exit 2
fi
example=$1
png=$2
xtool=$3
title='Core profile'

"$example" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

window=$("$xtool" wait "$title" 10)
# The first frame follows the window; on a loaded machine it may take a while.
for _ in $(seq 100); do
  corner=$("$xtool" pixel "$title" 2 2)
  middle=$("$xtool" pixel "$title" 200 170)
  [ "$corner" = "0 0 128" ] && [ "$middle" != "0 0 128" ] && break
  sleep 0.1
done
if [ "$corner" != "0 0 128" ] || [ "$middle" = "0 0 128" ]; then
  echo "screenshot-example.sh: corner ($corner) and middle ($middle): not the background and the triangle" >&2
  exit 1
fi
mkdir -p "$(dirname "$png")"
xwd -silent -id "$window" | convert xwd:- "png:$png"
"$xtool" close "$title"
status=0
wait "$pid" || status=$?
trap - EXIT
if [ "$status" -ne 0 ]; then
  echo "screenshot-example.sh: the example ended with status $status" >&2
  exit 1
fi
echo "$png"
