#!/usr/bin/env bash
# Shows a model turning in the viewer on the X display in DISPLAY for two seconds, saves a
# PNG screenshot of its window, closes it through WM_DELETE_WINDOW, checks that the viewer
# ends with status 0 and prints the PNG's path.
# usage: screenshot-viewer.sh VIEWER MODEL PNG XTOOL   (XTOOL: the ogl_xtool program of the build)
set -euo pipefail

if [ $# -ne 4 ]; then
  echo "usage: screenshot-viewer.sh VIEWER MODEL PNG XTOOL" >&2
  exit 2
fi
viewer=$1
model=$2
png=$3
xtool=$4

# The title names the file and its triangles; the model is read first, so that a file the
# viewer refuses ends here with its message.
"$viewer" --orbit "$model" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
title=
for _ in $(seq 100); do
  kill -0 "$pid" 2>/dev/null || break
  title=$(xwininfo -root -children 2>/dev/null | sed -n "s/^ *0x[0-9a-f]* \"\($(basename "$model" | sed 's/[.[\*^$]/\\&/g') - [0-9]* triangles\)\".*/\1/p" | head -n 1)
  [ -n "$title" ] && break
  sleep 0.1
done
if [ -z "$title" ]; then
  status=0
  wait "$pid" || status=$?
  trap - EXIT
  echo "screenshot-viewer.sh: the viewer showed no window (status $status)" >&2
  exit 1
fi
window=$("$xtool" wait "$title" 10)
sleep 2
mkdir -p "$(dirname "$png")"
xwd -silent -id "$window" | convert xwd:- "png:$png"
"$xtool" close "$title"

for _ in $(seq 50); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
status=0
wait "$pid" || status=$?
trap - EXIT
if [ "$status" -ne 0 ]; then
  echo "screenshot-viewer.sh: the viewer ended with status $status" >&2
  exit 1
fi
echo "$png"
