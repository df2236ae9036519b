#!/usr/bin/env bash
# Runs every measurement of the benchmarks under the X server of DISPLAY, the demo and the
# baseline interleaved round by round (demo, baseline, baseline releasing its context, the
# demo with the pointer moving over it, ...), and appends each run's figures to RESULTS as
# "program<TAB>figure<TAB>value". The callgrind rounds also count the demo with Samples = 4
# beside the baseline asking for that visual, and the core-profile example beside its own
# baseline.
#
#   rounds.sh BUILD_DIR WORK_DIR
#
# OGL_BENCH_ROUNDS (5) rounds of the whole-process, start-up, idle and probe runs,
# OGL_BENCH_CALLGRIND_ROUNDS (2) rounds under callgrind, OGL_BENCH_SECONDS (10) per pace run.
set -euo pipefail
build=$1
work=$2
rounds=${OGL_BENCH_ROUNDS:-5}
callgrind_rounds=${OGL_BENCH_CALLGRIND_ROUNDS:-2}
seconds=${OGL_BENCH_SECONDS:-10}

# shellcheck source=bench/round-functions.sh
source "$(dirname "$0")/round-functions.sh"
bench="$build/bench"
start_results "$work"
swapcounter=$(find_swapcounter "$build")

# The programs: name, window title, command. demo-pointer is the demo while the pointer
# moves over its view a thousand times a second.
declare -A title=([demo]=Form1 [baseline]=ogl_baseline [baseline-release]=ogl_baseline
                  [demo-idle]=Form1 [baseline-idle]=ogl_baseline [demo-pointer]=Form1)
declare -A command=([demo]="$build/demo/ogldemo" [baseline]="$bench/ogl_baseline"
                    [baseline-release]="$bench/ogl_baseline --release-context"
                    [demo-idle]="$bench/ogldemo_idle" [baseline-idle]="$bench/ogl_baseline --no-timer"
                    [demo-samples4]="$bench/ogldemo_samples4" [baseline-samples4]="$bench/ogl_baseline --samples 4"
                    [example-core]="$build/examples/core_triangle/ogl_core_triangle"
                    [baseline-core]="$bench/ogl_baseline_core"
                    [demo-pointer]="$build/demo/ogldemo")

# Whole process: pace, CPU, wake-ups, start-up, memory, close.
pace_run() {
  local name=$1
  # shellcheck disable=SC2086
  "$bench/ogl_procrun" --seconds "$seconds" --title "${title[$name]}" --swap-log "$work/$name.swaps" \
    --env "LD_PRELOAD=$swapcounter" -- ${command[$name]} | record "$name"
}

# Start-up and close only: exec to first swap varies by tens of ms from run to run, so it
# takes more samples than the pace runs give.
startup_run() {
  local name=$1
  # shellcheck disable=SC2086
  "$bench/ogl_procrun" --seconds 0.2 --warmup-ms 0 --title "${title[$name]}" --swap-log "$work/$name.startup-swaps" \
    --env "LD_PRELOAD=$swapcounter" -- ${command[$name]} | grep -E '^(exec_to_first_swap_ms|close_to_exit_ms)' |
    record "$name"
}

# Timer off: the loop must sleep with no timeout once the first frame is shown.
idle_run() {
  local name=$1
  # shellcheck disable=SC2086
  "$bench/ogl_procrun" --idle --seconds 5 --title "${title[$name]}" --swap-log "$work/$name.swaps" \
    --env "LD_PRELOAD=$swapcounter" -- ${command[$name]} | record "$name"
}

# Heap allocations and timer ticks per frame over 500 frames after 100, counted by the
# preloaded probes.
probe_run() {
  local name=$1
  local allocs="$work/$name.allocs" ticks="$work/$name.ticks"
  rm -f "$allocs" "$ticks"
  # shellcheck disable=SC2086
  "$bench/ogl_procrun" --seconds 7 --title "${title[$name]}" --swap-log "$work/$name.probe-swaps" \
    --env "LD_PRELOAD=$swapcounter:$bench/libogl_alloc_probe.so:$bench/libogl_tick_probe.so" \
    --env OGL_BENCH_WARMUP_SWAPS=100 --env OGL_BENCH_SWAPS=500 --env "OGL_BENCH_ALLOC_OUT=$allocs" \
    --env "OGL_BENCH_TICK_OUT=$ticks" -- ${command[$name]} >/dev/null
  if [ ! -s "$allocs" ] || [ ! -s "$ticks" ]; then
    echo "rounds.sh: $name: the probes wrote nothing" >&2
    return 1
  fi
  awk -F'\t' '{ v[$1] = $2 } END {
      printf "allocations_per_frame\t%g\n", v["allocations"] / v["frames"]
      printf "main_thread_allocations_per_frame\t%g\n", v["main_thread_allocations"] / v["frames"]
      printf "program_allocations_per_frame\t%g\n", v["program_allocations"] / v["frames"] }' "$allocs" | record "$name"
  awk -F'\t' '{ v[$1] = $2 } END {
      printf "frames_per_tick\t%g\n", v["frames"] / v["ticks"]
      printf "off_step_frames\t%g\n", v["off_step_frames"] }' "$ticks" | record "$name"
}

# A run of `run` NAME while 1000 pointer moves a second go over the demo's view (XTest),
# from before its window appears until after the measurement.
with_pointer_moving() {
  local run=$1 name=$2 seconds=$3
  "$bench/ogl_pointer_storm" --title "${title[$name]}" --rate 1000 --seconds "$seconds" \
    >"$work/$name.storm" 2>&1 &
  local storm=$!
  "$run" "$name"
  wait "$storm" || { echo "rounds.sh: $name: the pointer storm failed (see $work/$name.storm)" >&2; return 1; }
}

# What the moving pointer costs the demo's main thread, still and moving stretches taken in
# turn within one run.
pointer_cost_run() {
  "$bench/ogl_pointer_cost" --rounds 5 --seconds 2 --title Form1 --swap-log "$work/pointer-cost.swaps" \
    --env "LD_PRELOAD=$swapcounter" -- "$build/demo/ogldemo" | record pointer-cost
}

# The time from an injected press to the handler, while the view draws every 10 ms.
latency_run() {
  "$bench/ogl_input_latency" --presses 200 | record input-latency
}

# Instructions over 200 frames after 50, all threads, under callgrind.
callgrind_run() {
  local name=$1
  # shellcheck disable=SC2086
  callgrind_frames "$bench" "$work" "$name" 1800 ${command[$name]} | record "$name"
}

for round in $(seq "$rounds"); do
  echo "round $round of $rounds: pace, start-up, idle, allocations and ticks" >&2
  for name in demo baseline baseline-release; do pace_run "$name"; done
  with_pointer_moving pace_run demo-pointer $((seconds + 4))
  for _ in 1 2 3; do
    for name in demo baseline baseline-release; do startup_run "$name"; done
  done
  for name in demo-idle baseline-idle; do idle_run "$name"; done
  for name in demo baseline baseline-release; do probe_run "$name"; done
  with_pointer_moving probe_run demo-pointer 10
  pointer_cost_run
  latency_run
done
for round in $(seq "$callgrind_rounds"); do
  echo "callgrind round $round of $callgrind_rounds" >&2
  for name in demo baseline baseline-release demo-samples4 baseline-samples4 example-core baseline-core; do
    callgrind_run "$name"
  done
done
