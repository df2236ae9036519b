#!/usr/bin/env bash
# Sets up a Debian machine for the start-up bench, builds it and runs it: the demo as shipped
# (every backend built) beside the Xlib + GLX baseline under one private Xvfb with no window
# manager, in one interleaved run; then prints the figures with their targets. See
# bench/README.md.
#
# The classic frame's instructions are judged against a build of the demo at
# OGL_BENCH_STARTUP_REFERENCE (a git revision: by default main as the targets were set), made
# once into build-bench/startup-reference. OGL_BENCH_STARTUP_LAUNCHES, OGL_BENCH_STARTUP_TRACES
# and OGL_BENCH_CALLGRIND_ROUNDS change the amount of work; OGL_BENCH_JOBS the build's jobs.
# The runs' files go to build-bench/bench/startup (or OGL_BENCH_OUT). Exits 1 when a target
# is missed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup-debian.sh" valgrind strace

build="$root/build-bench"
jobs=${OGL_BENCH_JOBS:-$(nproc)}
mkdir -p "$build"

# Runs the rest of the arguments with their output added to the log $1; shows the log's end
# and exits when they fail.
run_logged() {
  local log=$1
  shift
  if ! "$@" >>"$log" 2>&1; then
    tail -n 40 "$log" >&2
    exit 1
  fi
}

log="$build/bench-startup-build.log"
echo "Building into $build (log: $log)"
: >"$log"
run_logged "$log" cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOGL_WARNINGS_AS_ERRORS=ON -DOGL_BENCH=ON
run_logged "$log" cmake --build "$build" -j"$jobs" --target ogldemo ogl_baseline ogl_swapcounter ogl_procrun \
  ogl_trace_count ogl_callgrind_probe ogl_callgrind_share ogl_benchreport

reference=$(git -C "$root" rev-parse --verify "${OGL_BENCH_STARTUP_REFERENCE:-97894dbd892d33df82709cb48f3f92ea23fa57e9}^{commit}")
reference_dir="$build/startup-reference/$reference"
if [ ! -x "$reference_dir/build/demo/ogldemo" ]; then
  echo "Building the demo of $reference into $reference_dir"
  rm -rf "$reference_dir"
  mkdir -p "$reference_dir/source"
  git -C "$root" archive "$reference" | tar -x -C "$reference_dir/source"
  run_logged "$reference_dir/build.log" cmake -S "$reference_dir/source" -B "$reference_dir/build" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOGL_WARNINGS_AS_ERRORS=ON
  run_logged "$reference_dir/build.log" cmake --build "$reference_dir/build" -j"$jobs" --target ogldemo
fi

work=${OGL_BENCH_OUT:-$build/bench/startup}
# A run that hangs past every program's own limit still ends within the bench's ten minutes.
status=0
timeout 600 sh "$root/tests/integration/with-xvfb.sh" \
  bash "$root/bench/startup-rounds.sh" "$build" "$reference_dir/build/demo/ogldemo" "$work" || status=$?
if [ "$status" -ne 0 ]; then
  echo "run-bench-startup.sh: the runs failed (status $status); their files are in $work" >&2
  exit 1
fi

echo
echo "== Start-up beside the Xlib + GLX baseline; the frame beside the demo of $reference =="
"$build/bench/ogl_benchreport" "$work/results.tsv"
