#!/bin/sh
# Starts the form built in code of the resolution tests under Wine at 96, 144 and 192 dots per
# inch (the Wine prefix's LogPixels, which a process reads when it starts) on the X display in
# DISPLAY, and checks that the form is scaled from 96 by the resolution rule: its bounds as
# the program reports them, and its client area on the X server inside those bounds. The
# prefix's resolution setting is removed again at the end.
# Usage: check-code-form-dpi.sh BUILD_DIR (the cross build)
set -u
build=$1
out=$(mktemp)
key='HKCU\Control Panel\Desktop'
program=
finish() {
  [ -n "$program" ] && kill "$program" 2>/dev/null
  wineserver -k 2>/dev/null
  wine reg delete "$key" /v LogPixels /f >/dev/null 2>&1
  wineserver -w
  rm -f "$out"
}
trap finish EXIT

fail() {
  echo "FAILED: a code-built form under Wine at $dpi dpi: $*"
  tr -d '\r' <"$out" | sed 's/^/  program: /'
  exit 1
}

. "$(dirname "$0")/await-line.sh"

for dpi in 96 144 192; do
  wine reg add "$key" /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1 || fail "cannot set LogPixels"
  wineserver -w
  : >"$out"
  wine "$build/tests/windows/backend/code_form.exe" >"$out" 2>/dev/null &
  program=$!
  report=$(await '^form -?[0-9]+ -?[0-9]+ [0-9]+ [0-9]+ view [0-9]+ [0-9]+$') || fail "no first frame"
  # Laid out at 400 by 300 at (100, 100) for 96 dots per inch.
  expected="form $((100 * dpi / 96)) $((100 * dpi / 96)) $((400 * dpi / 96)) $((300 * dpi / 96))"
  [ "${report% view*}" = "$expected" ] || fail "reported '$report', expected '$expected'"
  window=$(xdotool search --onlyvisible --name '^Code form$' | head -n 1)
  [ -n "$window" ] || fail "no window 'Code form'"
  eval "$(xdotool getwindowgeometry --shell "$window")"
  set -- $report
  # Wine's X window is the client area, which lies inside the form's bounds.
  if [ "$X" -lt "$2" ] || [ "$Y" -lt "$3" ] || [ $((X + WIDTH)) -gt $(($2 + $4)) ] ||
    [ $((Y + HEIGHT)) -gt $(($3 + $5)) ] || [ $((WIDTH * 10)) -lt $(($4 * 9)) ]; then
    fail "client area ${WIDTH}x${HEIGHT} at ($X, $Y) on the screen is not inside '$report'"
  fi
  echo "ok: at $dpi dpi the code-built form is $4 by $5 at ($2, $3), its client area ${WIDTH}x${HEIGHT} at ($X, $Y)"
  kill "$program" 2>/dev/null
  wait "$program" 2>/dev/null
  program=
  wineserver -k 2>/dev/null
  wineserver -w
done
