#!/usr/bin/env bash
# The model viewer's speed figures, in one run under one private Xvfb: a generated
# 1,000,000-triangle torus turning in `oglview --orbit` beside ogl_viewer_baseline (plain Xlib
# and GLX drawing the same arrays with the same calls) in interleaved rounds, CPU time per
# frame of all threads as the frame cost; heap allocations per frame of the viewer's own
# code; the viewer's load time beside assimp's own import with the same steps. Prints the
# figures with their ratios and exits 1 when a target is missed. See bench/README.md.
#
# OGL_BENCH_ROUNDS (default 15: five could not tell the margin from the scatter) rounds of
# OGL_BENCH_SECONDS (default 8) seconds per program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup-debian.sh"

build="$root/build-bench"
mkdir -p "$build"
echo "Building into $build (log: $build/viewer-bench-build.log)"
if ! { cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOGL_BENCH=ON &&
  cmake --build "$build" -j"$(nproc)" --target oglview ogl_viewer_baseline ogl_viewer_loadtime ogl_bench_mesh \
    ogl_procrun ogl_alloc_probe ogl_swapcounter; } >"$build/viewer-bench-build.log" 2>&1; then
  tail -n 40 "$build/viewer-bench-build.log" >&2
  exit 1
fi

work="$build/viewer-bench"
mkdir -p "$work"
"$build/bench/ogl_bench_mesh" "$work/torus.ply" 1000000
sh "$root/tests/integration/with-xvfb.sh" bash "$root/bench/viewer/rounds.sh" "$build" "$work"
