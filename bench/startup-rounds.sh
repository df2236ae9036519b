#!/usr/bin/env bash
# Runs the start-up measurements under the X server of DISPLAY: the demo as built beside the
# Xlib + GLX baseline, one after the other in every round, and appends each run's figures
# to WORK_DIR/results.tsv as "program<TAB>figure<TAB>value". The callgrind rounds count the
# frames of a reference build of the demo (REFERENCE_DEMO) too.
#
#   startup-rounds.sh BUILD_DIR REFERENCE_DEMO WORK_DIR
#
# OGL_BENCH_STARTUP_LAUNCHES (15) launches of each program for exec to first swap and peak
# resident memory, OGL_BENCH_STARTUP_TRACES (3) runs of each under strace,
# OGL_BENCH_CALLGRIND_ROUNDS (2) rounds under callgrind.
set -euo pipefail
build=$1
reference=$2
work=$3
launches=${OGL_BENCH_STARTUP_LAUNCHES:-15}
traces=${OGL_BENCH_STARTUP_TRACES:-3}
callgrind_rounds=${OGL_BENCH_CALLGRIND_ROUNDS:-2}

# shellcheck source=bench/round-functions.sh
source "$(dirname "$0")/round-functions.sh"
bench="$build/bench"
start_results "$work"
swapcounter=$(find_swapcounter "$build")
strace=$(command -v strace) || { echo "startup-rounds.sh: strace is not installed" >&2; exit 1; }

declare -A title=([startup-demo]=Form1 [startup-baseline]=ogl_baseline [startup-demo-reference]=Form1)
declare -A program=([startup-demo]="$build/demo/ogldemo" [startup-baseline]="$bench/ogl_baseline"
                    [startup-demo-reference]="$reference")

# One launch, closed a second after its first swap: exec to first swap and peak memory. A
# program that shows no frame ends the run through ogl_procrun's own limit or timeout's.
launch_run() {
  local name=$1
  timeout 180 "$bench/ogl_procrun" --seconds 1 --warmup-ms 0 --title "${title[$name]}" \
    --swap-log "$work/$name.swaps" --env "LD_PRELOAD=$swapcounter" -- "${program[$name]}" |
    grep -E '^(exec_to_first_swap_ms|peak_rss_kib)' | record "$name"
}

# One launch under strace, every thread: the calls and the files opened up to the first swap.
# The swap counter goes to the program only, so that strace itself loads nothing more.
trace_run() {
  local name=$1
  timeout 300 "$bench/ogl_procrun" --seconds 0.2 --warmup-ms 0 --title "${title[$name]}" \
    --swap-log "$work/$name.trace-swaps" -- "$strace" -f -qq -o "$work/$name.trace" -E "LD_PRELOAD=$swapcounter" \
    "${program[$name]}" >/dev/null
  "$bench/ogl_trace_count" --swap-log "$work/$name.trace-swaps" "$work/$name.trace" 2>"$work/$name.calls" |
    record "$name"
}

for launch in $(seq "$launches"); do
  echo "launch $launch of $launches: exec to first swap, peak resident memory" >&2
  for name in startup-demo startup-baseline; do launch_run "$name"; done
done
for round in $(seq "$traces"); do
  echo "strace run $round of $traces: system calls and files opened up to the first swap" >&2
  for name in startup-demo startup-baseline; do trace_run "$name"; done
done
for round in $(seq "$callgrind_rounds"); do
  echo "callgrind round $round of $callgrind_rounds: instructions per frame" >&2
  for name in startup-demo startup-baseline startup-demo-reference; do
    callgrind_frames "$bench" "$work" "$name" 300 "${program[$name]}" | record "$name"
  done
done
