#!/usr/bin/env bash
# Runs the core-profile example on the headless backend twice: with EGL it draws its
# multisampled core-profile frames and ends with status 0 after three of them, the saved last
# frame non-empty; with EGL's vendor library pointing nowhere its context is refused, and it
# says why in one line on standard error and ends with status 1.
# usage: core-triangle-headless.sh EXAMPLE
set -uo pipefail

if [ $# -ne 1 ]; then
  echo "usage: core-triangle-headless.sh EXAMPLE" >&2
  exit 2
fi
example=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

OGL_PLATFORM=headless OGL_HEADLESS_FRAMES=3 OGL_HEADLESS_CAPTURE="$work/frame.png" timeout 30 "$example"
status=$?
if [ "$status" -ne 0 ] || [ ! -s "$work/frame.png" ]; then
  echo "core-triangle-headless.sh: with EGL: status $status, frame $(stat -c %s "$work/frame.png" 2>&1)" >&2
  exit 1
fi

OGL_PLATFORM=headless __EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent/vendor.json timeout 30 "$example" 2>"$work/err"
status=$?
lines=$(wc -l <"$work/err")
if [ "$status" -ne 1 ] || [ "$lines" -ne 1 ] ||
  ! grep -q '^ogl: no OpenGL 3.3 core context with 4 samples here: .*no EGL display' "$work/err"; then
  echo "core-triangle-headless.sh: without EGL: status $status, $lines lines:" >&2
  cat "$work/err" >&2
  exit 1
fi
echo "core-triangle-headless.sh: drawn with EGL; without it: $(cat "$work/err")"
