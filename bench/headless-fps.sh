#!/bin/sh
# The demo's frame rendered headless and untimed beside the EGL baseline drawing the same
# frame into the same kind of pbuffer, interleaved rounds; each side's frames a second come
# from 20,000 frames, the demo's from the difference of two runs (5,000 and 25,000 frames),
# so start-up counts for neither; shorter runs scattered more than the margin.
#   usage: headless-fps.sh BUILD [ROUNDS]
set -eu
build=$1
rounds=${2:-5}
demo=$build/demo/ogldemo
baseline=$build/bench/ogl_egl_baseline

seconds() {
  start=$(date +%s%N)
  OGL_PLATFORM=headless OGL_HEADLESS_UNTIMED=1 OGL_HEADLESS_FRAMES=$1 "$demo"
  echo $(( $(date +%s%N) - start ))
}

for round in $(seq "$rounds"); do
  short=$(seconds 5000)
  long=$(seconds 25000)
  demo_fps=$(echo "20000 / (($long - $short) / 1000000000)" | bc -l)
  base_fps=$("$baseline" 20000)
  printf 'round %d: demo %.0f frames/s, baseline %.0f frames/s, ratio %.3f\n' "$round" "$demo_fps" "$base_fps" \
    "$(echo "$demo_fps / $base_fps" | bc -l)"
done
