#!/usr/bin/env bash
# Builds the many-views programs and runs them under one private Xvfb: 1, 4 and 16 views in
# one form, each with its own camera and one timer, with a context each and sharing one,
# beside our own Xlib and GLX program and a GLFW program drawing as many viewports in one
# window, in interleaved rounds; prints CPU per tick and resident memory as ratios to both,
# with their spread, and the growth from 1 to 4 to 16 views. See bench/README.md ("Many views").
#
# OGL_BENCH_ROUNDS (5) and OGL_BENCH_SECONDS (5) change the amount of work; the runs' files go
# to build-bench/bench/views-results (or OGL_BENCH_OUT).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup-debian.sh" libglfw3-dev

build="$root/build-bench"
mkdir -p "$build"
echo "Building into $build (log: $build/bench-views-build.log)"
if ! { cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOGL_BENCH=ON &&
  cmake --build "$build" -j"$(nproc)" --target ogl_views_bench ogl_xlib_views ogl_glfw_views; } \
  >"$build/bench-views-build.log" 2>&1; then
  tail -n 40 "$build/bench-views-build.log" >&2
  exit 1
fi

work=${OGL_BENCH_OUT:-$build/bench/views-results}
sh "$root/tests/integration/with-xvfb.sh" bash "$root/bench/views-rounds.sh" "$build" "$work"
