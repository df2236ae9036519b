#!/usr/bin/env bash
# The many-views measurements, run under one private Xvfb by run-bench-views.sh: for 1, 4 and
# 16 views, in interleaved rounds (the order of the programs turning each round), the views with
# a context each ("own"), the views sharing one ("shared"), and our own Xlib and GLX program
# ("xlib") and GLFW ("glfw") drawing as many viewports in one window, each for
# OGL_BENCH_SECONDS; each run prints its ticks, frames, CPU time since its first tick and
# resident memory. Prints CPU per tick and resident memory with the ratios to both one-window
# programs (median [lowest-highest] over the rounds), the ratios from 1 to 4 to 16 views, and
# the CPU each view added costs from 1 to 4 and from 4 to 16 (equal when the cost is linear).
#   usage: views-rounds.sh BUILD_DIR OUT_DIR
set -euo pipefail
build=$1
out=$2
rounds=${OGL_BENCH_ROUNDS:-5}
seconds=${OGL_BENCH_SECONDS:-5}
mkdir -p "$out"
runs="$out/runs.tsv"
: >"$runs"

run() {
  local round=$1 views=$2 program=$3 line
  case "$program" in
    own) line=$(OGL_PLATFORM=x11 timeout 120 "$build/bench/ogl_views_bench" --views "$views" --seconds "$seconds") ;;
    shared) line=$(OGL_PLATFORM=x11 timeout 120 "$build/bench/ogl_views_bench" --views "$views" --seconds "$seconds" --share) ;;
    glfw) line=$(timeout 120 "$build/bench/ogl_glfw_views" --views "$views" --seconds "$seconds") ;;
    xlib) line=$(timeout 120 "$build/bench/ogl_xlib_views" --views "$views" --seconds "$seconds") ;;
  esac
  # "ticks T frames F cpu_us C rss_kib R"
  set -- $line
  printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$round" "$views" "$program" "$2" "$4" "$6" "$8" >>"$runs"
}

programs=(own shared xlib glfw)
for round in $(seq 1 "$rounds"); do
  for views in 1 4 16; do
    for i in 0 1 2 3; do run "$round" "$views" "${programs[$(((i + round) % 4))]}"; done
  done
done

awk -F'\t' '
  function median(list, n,   i, j, t, a) {
    n = split(list, a, " ")
    for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
    lo = a[1]; hi = a[n]
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
  }
  # "median [lowest-highest]" of the rounds ratios of a figure of NAME at N views to BASE.
  function ratios(figure, n, name, base,   r, list, m) {
    list = ""
    for (r = 1; r <= rounds; r++) list = list " " figure[r, n, name] / figure[r, n, base]
    m = median(list)
    last = m
    return sprintf("%5.2f [%.2f-%.2f]", m, lo, hi)
  }
  { cpu[$1, $2, $3] = $6 / $4; rss[$1, $2, $3] = $7 / 1024; frames[$2, $3] += $5; ticks[$2, $3] += $4
    rounds = $1 > rounds ? $1 : rounds }
  END {
    printf "%-5s %-7s %11s %8s %-18s %-18s %-18s %-18s %s\n", "views", "program", "CPU/tick us", "RSS MiB",
           "CPU to xlib", "CPU to glfw", "RSS to xlib", "RSS to glfw", "frames/tick"
    split("1 4 16", counts, " ")
    split("xlib glfw own shared", names, " ")
    for (c = 1; c <= 3; c++) {
      n = counts[c]
      for (p = 1; p <= 4; p++) {
        name = names[p]; cpus = ""; rsss = ""
        for (r = 1; r <= rounds; r++) { cpus = cpus " " cpu[r, n, name]; rsss = rsss " " rss[r, n, name] }
        mc = median(cpus); mr = median(rsss)
        cost[n, name] = mc
        toXlib = ratios(cpu, n, name, "xlib"); growth[n, name, "xlib"] = last
        toGlfw = ratios(cpu, n, name, "glfw"); growth[n, name, "glfw"] = last
        printf "%-5d %-7s %11.0f %8.1f %-18s %-18s %-18s %-18s %.2f\n", n, name, mc, mr, toXlib, toGlfw,
               ratios(rss, n, name, "xlib"), ratios(rss, n, name, "glfw"), frames[n, name] / ticks[n, name]
      }
    }
    printf "\nCPU per tick, ratio from 1 to 4 to 16 views (%d rounds):\n", rounds
    for (p = 3; p <= 4; p++) for (b = 1; b <= 2; b++)
      printf "  %-6s to %-4s %.2f, %.2f, %.2f\n", names[p], names[b], growth[1, names[p], names[b]],
             growth[4, names[p], names[b]], growth[16, names[p], names[b]]
    printf "CPU per tick of each view added, us, from 1 to 4 and from 4 to 16 views (equal when linear):\n"
    for (p = 1; p <= 4; p++)
      printf "  %-6s %6.0f, %6.0f\n", names[p], (cost[4, names[p]] - cost[1, names[p]]) / 3,
             (cost[16, names[p]] - cost[4, names[p]]) / 12
  }' "$runs" | tee "$out/table.txt"
