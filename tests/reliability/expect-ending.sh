# How the demo ends when it has no window system to use, for the scripts that source this:
# check STATUS LINE [CHANGE...] runs "$demo" with the environment changes CHANGE (as env takes
# them) and sets failed=1 unless it ends with exit status STATUS and exactly one line on
# standard error that holds LINE. The caller sets demo and name (the check's name in the
# failure's line) and ends with status $failed.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

check() {
  expected_status=$1
  expected=$2
  shift 2
  started=$(date +%s%N)
  # The changes reach the demo alone, not timeout: a preload is for the program under test.
  timeout 20 env "$@" "$demo" >"$work/out" 2>"$work/err"
  status=$?
  took=$((($(date +%s%N) - started) / 1000000))
  lines=$(wc -l <"$work/err")
  echo "$*: exit status $status after $took ms, $lines line(s) on standard error:"
  cat "$work/err"
  if [ "$status" -ne "$expected_status" ] || [ "$lines" -ne 1 ] || ! grep -qF "$expected" "$work/err"; then
    echo "$name: FAILED: expected exit status $expected_status and the one line: $expected" >&2
    failed=1
  fi
}

no_wayland="wayland: no Wayland display (WAYLAND_DISPLAY is not set)"
unasked="headless: not asked for; to run without a display, set OGL_PLATFORM=headless or one of OGL_HEADLESS_FRAMES, OGL_HEADLESS_SECONDS, OGL_HEADLESS_CAPTURE"
