#!/bin/sh
# Starts the demo under strace on the X display in DISPLAY and checks that it reads neither
# the locale's compose table (opened with the input method) nor the cursor theme's arrow
# (left_ptr) before its first buffer swap, and that it reads both once the pointer enters its
# window and a key is typed: so the trace would have seen them earlier too.
#   usage: check-first-frame-files.sh DEMO XTOOL SWAPCOUNTER
#   (XTOOL: ogl_xtool, the tests' window probe; SWAPCOUNTER: the preload that logs the swaps)
set -u
if [ $# -ne 3 ]; then
  echo "usage: check-first-frame-files.sh DEMO XTOOL SWAPCOUNTER" >&2
  exit 2
fi
demo=$1
xtool=$2
swapcounter=$3
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT

# A locale with a compose table, whatever the caller's.
LC_ALL=C.UTF-8 timeout 60 strace -f -e trace=openat,write -o "$work/trace" \
  env LD_PRELOAD="$swapcounter" OGL_SWAP_LOG="$work/swaps" OGL_PLATFORM=x11 "$demo" &
pid=$!
"$xtool" wait Form1 20 >/dev/null || { echo "FAILED: no window Form1"; exit 1; }

# Waits up to 10 s for the pattern in the file.
await() {
  tries=0
  until grep -q "$1" "$2" 2>/dev/null; do
    [ "$tries" -ge 100 ] && return 1
    sleep 0.1
    tries=$((tries + 1))
  done
}
compose='openat([^"]*"[^"]*Compose"'
cursor='openat([^"]*"[^"]*/cursors/left_ptr"'
await '^1 ' "$work/swaps" || { echo "FAILED: no swap logged"; exit 1; }
if ! "$xtool" point Form1 150 150 || ! "$xtool" key Form1 a; then
  echo "FAILED: no input given"
  exit 1
fi
await "$compose" "$work/trace"
await "$cursor" "$work/trace"
"$xtool" close Form1
wait "$pid"
pid=

# The first swap: the first line the swap log gets, written to the descriptor it was opened as.
log_fd=$(sed -n "s|.*openat([^\"]*\"$work/swaps\".* = \([0-9][0-9]*\)\$|\1|p" "$work/trace" | head -n 1)
first_swap=$(grep -n "write($log_fd, \"1 [0-9]*\\\\n\"" "$work/trace" | head -n 1 | cut -d: -f1)
if [ -z "$log_fd" ] || [ -z "$first_swap" ]; then
  echo "FAILED: the trace shows no first swap"
  exit 1
fi
echo "first swap at line $first_swap of the trace"
status=0
# Checks that the first line of the trace that matches PATTERN comes after the first swap.
opened_after_first_swap() {
  what=$1
  first=$(grep -n "$2" "$work/trace" | head -n 1)
  line=${first%%:*}
  if [ -z "$first" ]; then
    echo "FAILED: no $what file opened at all, even after the input"
    status=1
  elif [ "$line" -lt "$first_swap" ]; then
    echo "FAILED: a $what file opened before the first swap: $first"
    status=1
  else
    echo "ok: the first $what file opened at line $line: ${first#*:}"
  fi
}
opened_after_first_swap compose "$compose"
opened_after_first_swap cursor "$cursor"
[ "$status" -eq 0 ] && echo "first_frame_files: passed"
exit "$status"
