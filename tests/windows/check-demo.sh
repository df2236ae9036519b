#!/bin/sh
# Runs the demo's checks under Wine on the X display in DISPLAY.
# Usage: check-demo.sh BUILD_DIR (the cross build, with the checks built in BUILD_DIR/checks)
set -u
build=$1
# Wine's drive Z: is the root of the Unix file system.
demo="Z:$(printf '%s' "$build/demo/ogldemo.exe" | tr / '\\')"
exec sh "$(dirname "$0")/run-under-wine.sh" "$build/checks/demo_check.exe" "$demo"
