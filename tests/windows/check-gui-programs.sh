#!/bin/sh
# Checks the Windows build's GUI programs under Wine on the X display in DISPLAY: the demo is
# a GUI-subsystem program (no console window beside its form), and a GUI program's start-up
# error still reaches the user in the message box, and standard error when it has one; the
# box's close ends the program with status 1. Then ends the Wine session that ran there.
# Usage: check-gui-programs.sh WINDOWS_BUILD_DIR XTOOL (the Linux build's ogl_xtool)
set -u
# shellcheck source=tests/package/close-window.sh
. "$(dirname "$0")/../package/close-window.sh"
build=$1
xtool=$2
program=$build/tests/windows/gui_program/ogl_gui_startup_error.exe
errors=$(mktemp)
pid=
trap 'rm -f "$errors"; [ -z "$pid" ] || kill "$pid" 2>/dev/null; wineserver -k 2>/dev/null' EXIT
fail() {
  echo "check-gui-programs.sh: $*" >&2
  exit 1
}
for exe in "$build/demo/ogldemo.exe" "$program"; do
  x86_64-w64-mingw32-objdump -p "$exe" | grep -q '^Subsystem.*(Windows GUI)' ||
    fail "$(basename "$exe") is not a GUI-subsystem program"
done
echo "ogldemo.exe and $(basename "$program") are GUI-subsystem programs"

wine "$program" 2>"$errors" &
pid=$!
"$xtool" wait Error 30 >/dev/null || fail "no message box \"Error\" from $(basename "$program")"
close_window "$pid" Error "$xtool" 1
pid=
# Windows' text mode ends the line with CR LF.
tr -d '\r' <"$errors" | grep -qx 'ogl: start-up failed on purpose' || fail "standard error does not carry the error: $(cat "$errors")"
echo "a GUI program's start-up error: message box \"Error\", the line on standard error, exit status 1"
