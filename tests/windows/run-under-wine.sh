#!/bin/sh
# Runs a Windows program under Wine on the X display in DISPLAY, then ends the Wine session
# that ran there, so that none of it outlives that display. Returns the program's status.
set -u
wine "$@"
status=$?
wineserver -k 2>/dev/null
exit "$status"
