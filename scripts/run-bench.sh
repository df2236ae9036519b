#!/usr/bin/env bash
# Sets up a Debian machine for the benchmarks, builds them and runs them: the demo beside a
# minimal Xlib + GLX baseline under one private Xvfb, in interleaved rounds; then prints the
# table of figures with the ratios, and the micro-benchmarks. See bench/README.md.
#
# OGL_BENCH_ROUNDS, OGL_BENCH_CALLGRIND_ROUNDS and OGL_BENCH_SECONDS change the amount of work;
# the runs' files go to build-bench/bench/results (or OGL_BENCH_OUT). Exits 1 when a target
# is missed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup-debian.sh" valgrind

build="$root/build-bench"
mkdir -p "$build"
echo "Building into $build (log: $build/bench-build.log)"
if ! { cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOGL_WARNINGS_AS_ERRORS=ON -DOGL_BENCH=ON &&
  cmake --build "$build" -j"$(nproc)" --target ogldemo ogldemo_idle ogldemo_samples4 ogl_baseline ogl_baseline_core \
    ogl_core_triangle ogl_swapcounter \
    ogl_alloc_probe ogl_tick_probe ogl_callgrind_probe ogl_procrun ogl_callgrind_share ogl_benchreport \
    ogl_microbench ogl_descriptionbench ogl_pickbench demo_unit_tests demo_integration_tests ogldemo_client ogl_pointer_storm \
    ogl_pointer_cost ogl_input_latency; } \
  >"$build/bench-build.log" 2>&1; then
  tail -n 40 "$build/bench-build.log" >&2
  exit 1
fi

work=${OGL_BENCH_OUT:-$build/bench/results}
sh "$root/tests/integration/with-xvfb.sh" bash "$root/bench/rounds.sh" "$build" "$work"

echo
echo "== Micro-benchmarks (testing backend, an OpenGL that does nothing) =="
"$build/bench/ogl_microbench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

echo
echo "== Allocations in steady-state frames on the recording OpenGL =="
"$build/tests/demo_unit_tests" --gtest_filter='SteadyStateAllocation*' --gtest_brief=1

echo
echo "== Descriptions of 10,000 and 100,000 objects: reading, freeing, writing =="
"$build/bench/ogl_descriptionbench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
  --benchmark_out="$work/descriptions.csv" --benchmark_out_format=csv
# Target: 100,000 objects read in under a second (the median, in milliseconds).
read_ms=$(awk -F, '$1 ~ /BM_ReadDescription\/100000\/real_time_median/ { print $3 }' "$work/descriptions.csv")
description_status=0
if awk -v ms="$read_ms" 'BEGIN { exit !(ms != "" && ms < 1000) }'; then
  echo "reading 100,000 objects: $read_ms ms, target < 1000 ms: met"
else
  echo "reading 100,000 objects: ${read_ms:-no figure} ms, target < 1000 ms: MISSED"
  description_status=1
fi

echo
echo "== Picking on 1,310,720 triangles: the hierarchy built, a pick through it, a pick testing every triangle =="
"$build/bench/ogl_pickbench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

echo
echo "== Resize storm: 10,000 size changes at up to 1 kHz, with openbox and without =="
(cd "$build" && OGL_STORM_CHANGES=10000 ctest -R demo_resize_storm --output-on-failure -V | grep -E 'size changes|Passed|Failed')

echo
echo "== Figures =="
status=0
"$build/bench/ogl_benchreport" "$work/results.tsv" || status=$?
[ "$status" -ne 0 ] || status=$description_status
exit "$status"
