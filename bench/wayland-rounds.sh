#!/usr/bin/env bash
# The Wayland measurements, run under one private headless weston by run-bench-wayland.sh:
# in interleaved rounds, the demo and the Wayland baseline each run for a while with the pace
# probe preloaded; from the probe's running totals after a warm-up come the ticks a second,
# the frames presented a second and the CPU time per presented frame. Prints the table and
# exits 1 when a target is missed.
#   usage: wayland-rounds.sh BUILD_DIR OUT_DIR
set -euo pipefail
build=$1
out=$2
rounds=${OGL_BENCH_ROUNDS:-5}
seconds=${OGL_BENCH_SECONDS:-10}
warmup=2
mkdir -p "$out"

# Runs PROGRAM with the probe for warm-up + SECONDS and prints "ticks/s presented/s
# cpu_us_per_presented off_step" between the first log line after the warm-up and the last.
measure() {
  local log=$out/$1-$2.log
  OGL_BENCH_PACE_OUT=$log LD_PRELOAD=$build/bench/libogl_pace_probe.so \
    timeout -s TERM $((warmup + seconds + 1)) "$3" >/dev/null 2>&1 || true
  awk -v warmup="$warmup" '
    NR == 1 { start = $1 }
    !first && $1 - start >= warmup * 1e9 { first = 1; t0 = $1; k0 = $3; p0 = $4; c0 = $5; o0 = $6 }
    { t = $1; k = $3; p = $4; c = $5; o = $6 }
    END {
      s = (t - t0) / 1e9
      printf "%.3f %.2f %.1f %d\n", (k - k0) / s, (p - p0) / s, (c - c0) / 1e3 / (p - p0), o - o0
    }' "$log"
}

: >"$out/results.tsv"
for round in $(seq "$rounds"); do
  for program in demo baseline; do
    executable=$build/demo/ogldemo
    [ "$program" = baseline ] && executable=$build/bench/ogl_wayland_baseline
    echo "$program $(measure "$program" "$round" "$executable")" >>"$out/results.tsv"
  done
done

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
range() { sort -n | awk 'NR == 1 { low = $1 } { high = $1 } END { printf "%s-%s", low, high }'; }
figure() { awk -v p="$1" -v f="$2" '$1 == p { print $f }' "$out/results.tsv"; }

echo "Under weston (headless, pixman), $rounds rounds of $seconds s after $warmup s, demo and baseline interleaved:"
printf '%-36s %-24s %-24s %s\n' figure demo baseline ratio
for column in "ticks a second:2" "frames presented a second:3" "CPU per presented frame, us:4" "frames not one tick on:5"; do
  name=${column%:*}
  field=${column##*:}
  demo=$(figure demo "$field" | median)
  base=$(figure baseline "$field" | median)
  ratio=$(awk -v a="$demo" -v b="$base" 'BEGIN { if (b > 0) printf "%.3f", a / b; else print "-" }')
  printf '%-36s %-24s %-24s %s\n' "$name" "$demo [$(figure demo "$field" | range)]" \
    "$base [$(figure baseline "$field" | range)]" "$ratio"
done

demo_ticks=$(figure demo 2 | median)
cpu_ratio=$(awk -v a="$(figure demo 4 | median)" -v b="$(figure baseline 4 | median)" 'BEGIN { print a / b }')
failed=0
if ! awk -v t="$demo_ticks" 'BEGIN { exit !(t >= 99.5 && t <= 100.5) }'; then
  echo "missed: the demo's ticks a second ($demo_ticks) are not within 100 +- 0.5"
  failed=1
fi
if ! awk -v r="$cpu_ratio" 'BEGIN { exit !(r <= 1.05) }'; then
  echo "missed: CPU per presented frame is $cpu_ratio times the baseline's (at most 1.05)"
  failed=1
fi
[ "$failed" -eq 0 ] && echo "every target met"
exit "$failed"
