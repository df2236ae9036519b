#!/bin/sh
# The demo's frame rendered headless and untimed beside the EGL baseline drawing the same
# frame into the same kind of pbuffer, in interleaved rounds. Both are timed the same way,
# inside the process: the preloaded pace probe writes its running count of frames about once
# a second, and a program's frames a second are those between its second line and its last,
# so start-up, the first second and the exit count for neither. (Timing the demo by the
# difference of two whole runs scattered more than the margin.)
#   usage: headless-fps.sh BUILD [ROUNDS]
set -eu
build=$1
rounds=${2:-5}
frames=25000
demo=$build/demo/ogldemo
baseline=$build/bench/ogl_egl_baseline
probe=$build/bench/libogl_pace_probe.so
log=$(mktemp)
trap 'rm -f "$log"' EXIT

# The frames a second of the command, from the probe's lines: monotonic_ns frames_drawn ...
fps() {
  OGL_BENCH_PACE_OUT=$log LD_PRELOAD=$probe "$@" >/dev/null
  awk 'NR == 2 { t0 = $1; f0 = $2 } { t = $1; f = $2 } END { if (NR < 3) exit 1; printf "%.1f", (f - f0) / ((t - t0) / 1e9) }' "$log"
}

for round in $(seq "$rounds"); do
  demo_fps=$(OGL_PLATFORM=headless OGL_HEADLESS_UNTIMED=1 OGL_HEADLESS_FRAMES=$frames fps "$demo")
  base_fps=$(fps "$baseline" "$frames")
  printf 'round %d: demo %.0f frames/s, baseline %.0f frames/s, ratio %.3f\n' "$round" "$demo_fps" "$base_fps" \
    "$(echo "$demo_fps / $base_fps" | bc -l)"
done
