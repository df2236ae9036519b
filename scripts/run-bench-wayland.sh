#!/usr/bin/env bash
# Builds the benchmarks and runs the Wayland ones: the demo beside a minimal wayland-client +
# EGL baseline under one private headless weston, in interleaved rounds; prints the table and
# exits 1 when a target is missed. See bench/README.md ("Under Wayland").
#
# OGL_BENCH_ROUNDS (5) and OGL_BENCH_SECONDS (10) change the amount of work; the runs' files go
# to build-bench/bench/wayland-results (or OGL_BENCH_OUT).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup-debian.sh"

build="$root/build-bench"
mkdir -p "$build"
echo "Building into $build (log: $build/bench-wayland-build.log)"
if ! { cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOGL_BENCH=ON &&
  cmake --build "$build" -j"$(nproc)" --target ogldemo ogl_wayland_baseline ogl_pace_probe; } \
  >"$build/bench-wayland-build.log" 2>&1; then
  tail -n 40 "$build/bench-wayland-build.log" >&2
  exit 1
fi

work=${OGL_BENCH_OUT:-$build/bench/wayland-results}
sh "$root/tests/integration/with-weston.sh" bash "$root/bench/wayland-rounds.sh" "$build" "$work"
