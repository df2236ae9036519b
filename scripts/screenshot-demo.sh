#!/usr/bin/env bash
# Runs the demo on the X display in DISPLAY (run-demo.sh starts a virtual one), lets the cube
# turn for three seconds, checks that the view shows its green background, saves a PNG
# screenshot of the main window, closes the window through WM_DELETE_WINDOW as a window
# manager would, checks that the demo ends with status 0, and prints the PNG's path.
# usage: screenshot-demo.sh DEMO PNG XTOOL   (XTOOL: the ogl_xtool program of the build)
set -euo pipefail

if [ $# -ne 3 ]; then
  echo "usage: screenshot-demo.sh DEMO PNG XTOOL" >&2
  exit 2
fi
demo=$1
png=$2
xtool=$3

"$demo" &
pid=$!
# The demo must not outlive this script, whichever way the script ends.
trap 'kill "$pid" 2>/dev/null || true' EXIT
# Ctrl-C: the demo, started in the background, may ignore SIGINT; it is passed on, and the
# demo gets two seconds to end before it is terminated. The X server (in a session of its
# own under with-xvfb.sh) stays until then, so the demo never sees it vanish.
interrupted() {
  kill -INT "$pid" 2>/dev/null || true
  for _ in $(seq 20); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "screenshot-demo.sh: interrupted" >&2
  exit 130
}
trap interrupted INT

window=$("$xtool" wait Form1 10)
sleep 3
# The view sits at (8, 8) in the window; its corner shows the green background.
corner=$("$xtool" pixel Form1 9 9)
if [ "$corner" != "0 128 0" ]; then
  echo "screenshot-demo.sh: the view's corner shows ($corner), not the green background (0 128 0)" >&2
  exit 1
fi
mkdir -p "$(dirname "$png")"
xwd -silent -id "$window" | convert xwd:- "png:$png"
"$xtool" close Form1

# Give the demo five seconds to end on its own.
for _ in $(seq 50); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  echo "screenshot-demo.sh: the demo did not end after WM_DELETE_WINDOW" >&2
  exit 1
fi
status=0
wait "$pid" || status=$?
trap - EXIT
if [ "$status" -ne 0 ]; then
  echo "screenshot-demo.sh: the demo ended with status $status" >&2
  exit 1
fi
echo "$png"
