#!/usr/bin/env bash
# The many-views measurements, run under one private Xvfb by run-bench-views.sh: for 1, 4 and
# 16 views, in interleaved rounds (the order of the programs turning each round), the views with
# a context each ("own"), the views sharing one ("shared") and GLFW drawing as many viewports in
# one window ("glfw"), each for OGL_BENCH_SECONDS; each run prints its ticks, frames, CPU time
# since its first tick and resident memory. Prints CPU per tick and resident memory with the
# ratios to GLFW (median [lowest-highest] over the rounds), and the growth from 1 to 4 to 16.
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
  esac
  # "ticks T frames F cpu_us C rss_kib R"
  set -- $line
  printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$round" "$views" "$program" "$2" "$4" "$6" "$8" >>"$runs"
}

programs=(own shared glfw)
for round in $(seq 1 "$rounds"); do
  for views in 1 4 16; do
    for i in 0 1 2; do run "$round" "$views" "${programs[$(((i + round) % 3))]}"; done
  done
done

awk -F'\t' '
  function median(list, n,   i, j, t, a) {
    n = split(list, a, " ")
    for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
    lo = a[1]; hi = a[n]
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
  }
  { cpu[$1, $2, $3] = $6 / $4; rss[$1, $2, $3] = $7 / 1024; frames[$2, $3] += $5; ticks[$2, $3] += $4
    rounds = $1 > rounds ? $1 : rounds }
  END {
    printf "%-6s %-7s %13s %9s %22s %22s\n", "views", "program", "CPU/tick us", "RSS MiB", "CPU ratio to glfw", "RSS ratio to glfw"
    split("1 4 16", counts, " ")
    for (c = 1; c <= 3; c++) {
      n = counts[c]
      split("glfw own shared", names, " ")
      for (p = 1; p <= 3; p++) {
        name = names[p]; cpus = ""; rsss = ""; cr = ""; rr = ""
        for (r = 1; r <= rounds; r++) {
          cpus = cpus " " cpu[r, n, name]; rsss = rsss " " rss[r, n, name]
          cr = cr " " cpu[r, n, name] / cpu[r, n, "glfw"]; rr = rr " " rss[r, n, name] / rss[r, n, "glfw"]
        }
        mc = median(cpus); mr = median(rsss)
        ratio = median(cr); clo = lo; chi = hi
        rratio = median(rr); rlo = lo; rhi = hi
        growth[n, name] = ratio
        printf "%-6d %-7s %13.0f %9.1f %8.2f [%.2f-%.2f] %8.2f [%.2f-%.2f]   frames/tick %.2f\n", n, name, mc, mr,
               ratio, clo, chi, rratio, rlo, rhi, frames[n, name] / ticks[n, name]
      }
    }
    printf "\nCPU per tick, ratio to glfw from 1 to 4 to 16 views: own %.2f, %.2f, %.2f; shared %.2f, %.2f, %.2f (%d rounds)\n",
           growth[1, "own"], growth[4, "own"], growth[16, "own"], growth[1, "shared"], growth[4, "shared"],
           growth[16, "shared"], rounds
  }' "$runs" | tee "$out/table.txt"
