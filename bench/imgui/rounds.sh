#!/usr/bin/env bash
# The ImGui panel's measurements under the X server of DISPLAY, called by
# scripts/run-bench-imgui.sh: in each round oglview --orbit --panel and ogl_glfw_panel, the
# first of them turning each round, one pace run of OGL_BENCH_SECONDS each through
# ogl_procrun; prints each round's CPU per frame, then the medians, the ratio's median with
# the lowest and the highest of the rounds' ratios, and fails above 1.05.
#   usage: rounds.sh BUILD_DIR OUT_DIR MODEL
set -euo pipefail
build=$1
work=$2
model=$3
rounds=${OGL_BENCH_ROUNDS:-9}
seconds=${OGL_BENCH_SECONDS:-8}
mkdir -p "$work"
swapcounter=$(find "$build" -name libogl_swapcounter.so | head -n 1)
viewer=("$build/examples/viewer/oglview" --orbit --panel "$model")
glfw=("$build/bench/ogl_glfw_panel" "$model")

# One pace run: prints the CPU time per frame in microseconds and the frames per second. The
# viewer's swaps are logged by the preloaded counter, GLFW's by the program itself.
pace() {
  local name=$1 title=$2
  shift 2
  local preload=()
  [ "$name" = viewer ] && preload=(--env "LD_PRELOAD=$swapcounter")
  "$build/bench/ogl_procrun" --seconds "$seconds" --warmup-ms 3000 --title "$title" --swap-log "$work/$name.swaps" \
    "${preload[@]}" -- "$@" >"$work/$name.pace"
  awk -F'\t' '$1 == "cpu_per_frame_us" { cpu = $2 } $1 == "fps" { fps = $2 } $1 == "exit_status" { status = $2 }
    END { if (status != 0) exit 1; printf "%s %s\n", cpu, fps }' "$work/$name.pace"
}

# ogl_procrun finds a window by its whole title, and the viewer's holds the model's triangles:
# a first start of the viewer tells it.
title_of_viewer() {
  "${viewer[@]}" >/dev/null 2>&1 &
  local pid=$! title="" pattern
  pattern="\"$(basename "$model" | sed 's/[.[*^$]/\\&/g') - [0-9]* triangles\""
  for _ in $(seq 100); do
    title=$(xwininfo -root -tree | grep -o "$pattern" | head -n 1 | tr -d '"')
    [ -n "$title" ] && break
    sleep 0.1
  done
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  echo "$title"
}
viewer_title=$(title_of_viewer)
[ -n "$viewer_title" ] || { echo "rounds.sh: the viewer showed no window" >&2; exit 1; }
echo "viewer: $viewer_title"

: >"$work/rounds.tsv"
for round in $(seq "$rounds"); do
  if [ $((round % 2)) -eq 1 ]; then order=(viewer glfw); else order=(glfw viewer); fi
  for name in "${order[@]}"; do
    if [ "$name" = viewer ]; then
      result=$(pace viewer "$viewer_title" "${viewer[@]}")
      read -r viewer_cpu viewer_fps <<<"$result"
    else
      result=$(pace glfw ogl_glfw_panel "${glfw[@]}")
      read -r glfw_cpu glfw_fps <<<"$result"
    fi
  done
  printf '%s\t%s\t%s\t%s\t%s\n' "$round" "$viewer_cpu" "$glfw_cpu" "$viewer_fps" "$glfw_fps" >>"$work/rounds.tsv"
  echo "round $round: viewer $viewer_cpu us at $viewer_fps fps, glfw $glfw_cpu us at $glfw_fps fps (CPU per frame)"
done

awk -F'\t' -v model="$(basename "$model")" '
  function median(list,   n, i, j, t, a) {
    n = split(list, a, " ")
    for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] + 0 < a[i] + 0) { t = a[i]; a[i] = a[j]; a[j] = t }
    lo = a[1]; hi = a[n]
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
  }
  { viewer = viewer " " $2; glfw = glfw " " $3; ratios = ratios " " $2 / $3; vf = vf " " $4; gf = gf " " $5 }
  END {
    v = median(viewer); g = median(glfw); fv = median(vf); fg = median(gf)
    r = median(ratios)
    printf "\n| figure (%s, %d rounds) | viewer | glfw | ratio [lowest-highest] | target |\n", model, NR
    printf "|---|---|---|---|---|\n"
    printf "| CPU time per frame, all threads, us (median) | %.0f | %.0f | %.3f [%.3f-%.3f] | <= 1.05 |\n", v, g, r, lo, hi
    printf "| frames per second (median) | %.1f | %.1f | | |\n", fv, fg
    exit !(r <= 1.05)
  }' "$work/rounds.tsv" | tee "$work/table.txt" || { echo "CPU per frame target missed"; exit 1; }
