#!/usr/bin/env bash
# The hidden window's cost under weston, run under one private headless weston with the tests'
# control module by run-bench-wayland-hidden.sh: in interleaved rounds, the demo and the
# Wayland baseline each run with the pace probe preloaded, shown for a while, then moved off
# every output (the compositor sends it no frame callbacks there), then moved back. Prints,
# shown and hidden, the process's CPU share, frames drawn and presented a second, the
# compositor's CPU share, and the frames presented in the second after it came back; exits 1
# when a hidden window takes 0.1 % of a CPU or more.
#   usage: wayland-hidden-rounds.sh BUILD_DIR OUT_DIR
set -euo pipefail
build=$1
out=$2
rounds=${OGL_BENCH_ROUNDS:-3}
seconds=${OGL_BENCH_SECONDS:-10}
control=$XDG_RUNTIME_DIR/ogl-weston-control
mkdir -p "$out"

# CPU time of every thread of process $1 so far, in ns (the scheduler's own count, finer than
# the clock ticks of /proc/PID/stat; a 0.1 % share of 10 s is only 10 ms).
cpu_ns() {
  local total=0 on rest file
  for file in /proc/"$1"/task/*/schedstat; do
    read -r on rest <"$file" 2>/dev/null && total=$((total + on))
  done
  echo "$total"
}

# "wall_ns process_cpu_ns compositor_cpu_ns drawn presented" now, from the probe's last totals
# (written after every frame, so that frames drawn before a mark are never counted after it).
mark() {
  local drawn presented
  read -r _ drawn _ presented _ < <(tail -n 1 "$2" 2>/dev/null) || true
  echo "$(date +%s%N) $(cpu_ns "$1") $(cpu_ns "$OGL_TEST_COMPOSITOR_PID") ${drawn:-0} ${presented:-0}"
}

# "cpu_% compositor_cpu_% drawn/s presented/s" between two marks.
span() {
  awk -v a="$1" -v b="$2" 'BEGIN {
    split(a, x, " "); split(b, y, " "); s = (y[1] - x[1]) / 1e9
    printf "%.3f %.3f %.1f %.1f", (y[2] - x[2]) / 1e7 / s, (y[3] - x[3]) / 1e7 / s, (y[4] - x[4]) / s, (y[5] - x[5]) / s
  }'
}

# Runs PROGRAM (its window titled TITLE) and prints "shown(4) hidden(4) presented_on_return".
measure() {
  local log=$out/$1-$2.log title=$3 pid shown hidden back
  rm -f "$log"
  OGL_BENCH_PACE_OUT=$log OGL_BENCH_PACE_EVERY_FRAME=1 LD_PRELOAD=$build/bench/libogl_pace_probe.so "$4" \
    >/dev/null 2>&1 &
  pid=$!
  sleep 3
  local a b c d e
  a=$(mark "$pid" "$log"); sleep "$seconds"; b=$(mark "$pid" "$log")
  echo "move 4000 4000 $title" >"$control"
  sleep 1
  c=$(mark "$pid" "$log"); sleep "$seconds"; d=$(mark "$pid" "$log")
  echo "move 200 150 $title" >"$control"
  sleep 2
  e=$(mark "$pid" "$log")
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  shown=$(span "$a" "$b")
  hidden=$(span "$c" "$d")
  back=$(awk -v a="$d" -v b="$e" 'BEGIN { split(a, x, " "); split(b, y, " "); print y[5] - x[5] }')
  echo "$shown $hidden $back"
}

results=$out/hidden.tsv
: >"$results"
for round in $(seq "$rounds"); do
  echo "demo $(measure demo "$round" Form1 "$build/demo/ogldemo")" >>"$results"
  echo "baseline $(measure baseline "$round" Baseline "$build/bench/ogl_wayland_baseline")" >>"$results"
done

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
range() { sort -n | awk 'NR == 1 { low = $1 } { high = $1 } END { printf "%s-%s", low, high }'; }
figure() { awk -v p="$1" -v f="$2" '$1 == p { print $f }' "$results"; }
cell() { echo "$(figure "$1" "$2" | median) [$(figure "$1" "$2" | range)]"; }

echo "Under weston (headless, pixman), $rounds rounds of $seconds s shown and $seconds s moved off every output:"
printf '%-42s %-26s %s\n' figure demo baseline
for column in "CPU, % of one core, shown:2" "CPU, % of one core, hidden:6" "frames drawn a second, shown:4" \
  "frames drawn a second, hidden:8" "frames presented a second, shown:5" "frames presented a second, hidden:9" \
  "weston's CPU, %, shown:3" "weston's CPU, %, hidden:7" "frames presented 2 s after coming back:10"; do
  printf '%-42s %-26s %s\n' "${column%:*}" "$(cell demo "${column##*:}")" "$(cell baseline "${column##*:}")"
done
hidden=$(figure demo 6 | median)
if awk -v c="$hidden" 'BEGIN { exit !(c < 0.1) }'; then
  echo "met: the hidden demo takes $hidden % of a core (below 0.1 %)"
else
  echo "missed: the hidden demo takes $hidden % of a core (below 0.1 % asked)"
  exit 1
fi
