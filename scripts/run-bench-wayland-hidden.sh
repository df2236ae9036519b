#!/usr/bin/env bash
# Builds the demo, the Wayland baseline, the pace probe and the tests' weston control module,
# and measures what a window that the compositor does not show costs: each program shown, then
# moved off every output of one private headless weston, then back, in interleaved rounds;
# prints the table and exits 1 when the hidden demo takes 0.1 % of a core or more. See
# bench/README.md ("A hidden window").
#
# OGL_BENCH_ROUNDS (3) and OGL_BENCH_SECONDS (10) change the amount of work; the runs' files go
# to build-bench/bench/wayland-hidden (or OGL_BENCH_OUT).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup-debian.sh"

build="$root/build-bench"
mkdir -p "$build"
echo "Building into $build (log: $build/bench-wayland-hidden-build.log)"
if ! { cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOGL_BENCH=ON &&
  cmake --build "$build" -j"$(nproc)" --target ogldemo ogl_wayland_baseline ogl_pace_probe ogl_weston_control; } \
  >"$build/bench-wayland-hidden-build.log" 2>&1; then
  tail -n 40 "$build/bench-wayland-hidden-build.log" >&2
  exit 1
fi

module=$(find "$build" -name ogl_weston_control.so -print -quit)
work=${OGL_BENCH_OUT:-$build/bench/wayland-hidden}
sh "$root/tests/integration/with-weston.sh" --control "$module" bash "$root/bench/wayland-hidden-rounds.sh" "$build" "$work"
