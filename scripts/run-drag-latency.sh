#!/usr/bin/env bash
# Input to picture in the model viewer, under one private Xvfb: the time from a drag motion
# injected with XTest to the return of the swap of the first frame that shows it
# (ogl_viewer_drag_latency), for two models of assimp-testmodels: a box, whose frame is far
# shorter than the 10 ms tick, and the README's engine, whose frame is longer. Prints the
# figures and exits 1 when the box misses the bound: at the 99th percentile, one tick plus
# one frame. See bench/README.md.
#
# OGL_BENCH_MOTIONS (default 300) motions per model.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup-debian.sh"

build="$root/build-bench"
mkdir -p "$build"
echo "Building into $build (log: $build/drag-latency-build.log)"
if ! { cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOGL_BENCH=ON &&
  cmake --build "$build" -j"$(nproc)" --target ogl_viewer_drag_latency; } >"$build/drag-latency-build.log" 2>&1; then
  tail -n 40 "$build/drag-latency-build.log" >&2
  exit 1
fi

models=/usr/share/assimp/models
work="$build/drag-latency"
mkdir -p "$work"
run() {
  sh "$root/tests/integration/with-xvfb.sh" "$build/bench/ogl_viewer_drag_latency" \
    --motions "${OGL_BENCH_MOTIONS:-300}" "$models/$2" >"$work/$1.tsv"
}
run box OBJ/box.obj
run engine glTF2/2CylinderEngine-glTF-Binary/2CylinderEngine.glb

figure() { awk -F'\t' -v name="$2" '$1 == name { print $2 }' "$work/$1.tsv"; }
echo "| ms | box: median | p90 | p99 | max | engine: median | p90 | p99 | max |"
echo "|---|---|---|---|---|---|---|---|---|"
for row in motion_to_swap motion_to_frame_start frame; do
  line="| $row"
  for model in box engine; do
    for stat in median p90 p99 max; do line="$line | $(figure "$model" "${row}_${stat}_ms")"; done
  done
  echo "$line |"
done
echo "| triangles | $(figure box triangles) | | | | $(figure engine triangles) | | | |"
echo "| share of motions whose frame began within a tick | $(figure box within_tick_plus_frame) | | | |" \
  "$(figure engine within_tick_plus_frame) | | | |"

bound=$(awk -v f="$(figure box frame_p99_ms)" 'BEGIN { print 10 + f }')
if awk -v l="$(figure box motion_to_swap_p99_ms)" -v b="$bound" 'BEGIN { exit !(l <= b) }'; then
  echo "box: 99th percentile within one tick plus one frame ($bound ms)"
else
  echo "box: 99th percentile above one tick plus one frame ($bound ms): target missed"
  exit 1
fi
