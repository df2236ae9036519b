#!/usr/bin/env bash
# The viewer bench's measurements under the X server of DISPLAY: rounds.sh BUILD WORK.
# Called by scripts/run-viewer-bench.sh.
set -euo pipefail
build=$1
work=$2
rounds=${OGL_BENCH_ROUNDS:-15}
seconds=${OGL_BENCH_SECONDS:-8}
bench="$build/bench"
model="$work/torus.ply"
swapcounter=$(find "$build" -name libogl_swapcounter.so | head -n 1)
viewer=("$build/examples/viewer/oglview" --orbit "$model")
baseline=("$bench/ogl_viewer_baseline" "$model")
releasing=("$bench/ogl_viewer_baseline" --release-context "$model")
viewer_title="torus.ply - 1000000 triangles"

# One pace run: prints the CPU time per frame in microseconds and the frames per second.
pace() {
  local name=$1 title=$2
  shift 2
  "$bench/ogl_procrun" --seconds "$seconds" --warmup-ms 3000 --title "$title" --swap-log "$work/$name.swaps" \
    --env "LD_PRELOAD=$swapcounter" -- "$@" >"$work/$name.pace"
  awk -F'\t' '$1 == "cpu_per_frame_us" { cpu = $2 } $1 == "fps" { fps = $2 } $1 == "exit_status" { status = $2 }
    END { if (status != 0) exit 1; printf "%s %s\n", cpu, fps }' "$work/$name.pace"
}

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

: >"$work/viewer.cpu"
: >"$work/baseline.cpu"
: >"$work/releasing.cpu"
for round in $(seq "$rounds"); do
  pace viewer "$viewer_title" "${viewer[@]}" >>"$work/viewer.cpu"
  pace baseline ogl_viewer_baseline "${baseline[@]}" >>"$work/baseline.cpu"
  pace releasing ogl_viewer_baseline "${releasing[@]}" >>"$work/releasing.cpu"
  echo "round $round: viewer $(tail -n 1 "$work/viewer.cpu"), baseline $(tail -n 1 "$work/baseline.cpu")," \
    "baseline releasing its context $(tail -n 1 "$work/releasing.cpu") (us per frame, fps)"
done
releasing_cpu=$(cut -d' ' -f1 "$work/releasing.cpu" | median)
viewer_cpu=$(cut -d' ' -f1 "$work/viewer.cpu" | median)
baseline_cpu=$(cut -d' ' -f1 "$work/baseline.cpu" | median)
viewer_fps=$(cut -d' ' -f2 "$work/viewer.cpu" | median)
baseline_fps=$(cut -d' ' -f2 "$work/baseline.cpu" | median)

# Heap allocations over 100 frames after 20, counted by the bench's preloaded probe.
"$bench/ogl_procrun" --seconds 60 --title "$viewer_title" --swap-log "$work/alloc.swaps" \
  --env "LD_PRELOAD=$swapcounter:$bench/libogl_alloc_probe.so" --env OGL_BENCH_WARMUP_SWAPS=20 \
  --env OGL_BENCH_SWAPS=100 --env "OGL_BENCH_ALLOC_OUT=$work/viewer.allocs" -- "${viewer[@]}" >/dev/null || true
program_allocs=$(awk -F'\t' '{ v[$1] = $2 } END { if (v["frames"] > 0) print v["program_allocations"] / v["frames"]; else print "none" }' \
  "$work/viewer.allocs" 2>/dev/null || echo none)
all_allocs=$(awk -F'\t' '{ v[$1] = $2 } END { if (v["frames"] > 0) print v["allocations"] / v["frames"]; else print "none" }' \
  "$work/viewer.allocs" 2>/dev/null || echo none)

"$bench/ogl_viewer_loadtime" "$model" "$rounds" >"$work/load.tsv"
load_ratio=$(awk -F'\t' '$1 == "load_ratio" { print $2 }' "$work/load.tsv")

frame_ratio=$(awk -v a="$viewer_cpu" -v b="$baseline_cpu" 'BEGIN { printf "%.4f", a / b }')
echo
release_ratio=$(awk -v a="$viewer_cpu" -v b="$releasing_cpu" 'BEGIN { printf "%.4f", a / b }')
echo "| figure | viewer | baseline | ratio | target |"
echo "|---|---|---|---|---|"
echo "| CPU time per frame, all threads, us (median of $rounds) | $viewer_cpu | $baseline_cpu | $frame_ratio | <= 1.02 |"
echo "| the same beside the baseline releasing its context | $viewer_cpu | $releasing_cpu | $release_ratio | |"
echo "| frames per second | $viewer_fps | $baseline_fps | | |"
echo "| load time, s (median of $rounds; baseline: assimp's import) | $(awk -F'\t' '$1 == "load_viewer_s" { print $2 }' "$work/load.tsv") | $(awk -F'\t' '$1 == "load_assimp_s" { print $2 }' "$work/load.tsv") | $load_ratio | <= 1.1 |"
echo "| heap allocations per frame by the program's own code | $program_allocs | | | = 0 |"
echo "| heap allocations per frame, whole process | $all_allocs | | | |"
status=0
awk -v r="$frame_ratio" 'BEGIN { exit !(r <= 1.02) }' || { echo "frame cost target missed"; status=1; }
awk -v r="$load_ratio" 'BEGIN { exit !(r <= 1.1) }' || { echo "load time target missed"; status=1; }
[ "$program_allocs" = "0" ] || { echo "allocation target missed"; status=1; }
exit "$status"
