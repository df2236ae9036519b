#!/usr/bin/env bash
# The viewer's Dear ImGui panel beside GLFW, in one run under one private Xvfb: `oglview
# --orbit --panel` and ogl_glfw_panel (GLFW with ImGui's GLFW and OpenGL 2 backends, the
# same panel built by the same code over the same model and camera) in interleaved rounds,
# CPU time per frame of all threads. Prints each round, the medians and the ratio with its
# spread, and exits 1 when the ratio's median is over 1.05. See bench/README.md ("Dear ImGui").
#
#   usage: run-bench-imgui.sh [MODEL]   (default: 2CylinderEngine.glb of assimp-testmodels)
#
# OGL_BENCH_ROUNDS (9) rounds of OGL_BENCH_SECONDS (8) seconds per program; the runs' files go
# to build-bench/bench/imgui-results (or OGL_BENCH_OUT).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup-debian.sh" libglfw3-dev
model=${1:-/usr/share/assimp/models/glTF2/2CylinderEngine-glTF-Binary/2CylinderEngine.glb}

build="$root/build-bench"
mkdir -p "$build"
echo "Building into $build (log: $build/bench-imgui-build.log)"
if ! { cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOGL_BENCH=ON &&
  cmake --build "$build" -j"$(nproc)" --target oglview ogl_glfw_panel ogl_procrun ogl_swapcounter; } \
  >"$build/bench-imgui-build.log" 2>&1; then
  tail -n 40 "$build/bench-imgui-build.log" >&2
  exit 1
fi

work=${OGL_BENCH_OUT:-$build/bench/imgui-results}
mkdir -p "$work"
sh "$root/tests/integration/with-xvfb.sh" bash "$root/bench/imgui/rounds.sh" "$build" "$work" "$model"
