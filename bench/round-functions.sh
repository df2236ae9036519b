# The functions that the bench's round scripts share, for them to source.
# shellcheck shell=bash

# Makes WORK_DIR and in it the empty results file that `record` appends to.
start_results() {
  mkdir -p "$1"
  results="$1/results.tsv"
  : >"$results"
}

# Appends the "figure<TAB>value" lines of stdin to the results as "NAME<TAB>figure<TAB>value".
record() { sed "s/^/$1\t/" >>"$results"; }

# The swap counter's library in BUILD_DIR.
find_swapcounter() {
  local library
  library=$(find "$1" -name libogl_swapcounter.so -print -quit)
  [ -n "$library" ] || { echo "${0##*/}: libogl_swapcounter.so is not built" >&2; return 1; }
  echo "$library"
}

# Instructions per frame under callgrind: 200 frames after 50, every thread, counted with the
# callgrind probe preloaded, which dumps the counts when the frames are done; the run is then
# stopped. Prints the figures of ogl_callgrind_share; fails when no dump comes within LIMIT_S
# seconds.
#
#   callgrind_frames BENCH_DIR WORK_DIR NAME LIMIT_S PROGRAM [ARGUMENT]...
callgrind_frames() {
  local bench=$1 work=$2 name=$3 limit=$4
  shift 4
  local dump="$work/$name.callgrind" done="$work/$name.callgrind-done"
  rm -f "$dump" "$dump".* "$done"
  env LD_PRELOAD="$bench/libogl_callgrind_probe.so" OGL_BENCH_WARMUP_SWAPS=50 OGL_BENCH_SWAPS=200 \
    OGL_BENCH_DONE="$done" valgrind --tool=callgrind --callgrind-out-file="$dump" "$@" \
    >"$work/$name.valgrind.log" 2>&1 &
  local pid=$! waited=0
  until [ -e "$done" ]; do
    if ! kill -0 "$pid" 2>/dev/null || [ "$waited" -ge "$limit" ]; then
      echo "${0##*/}: $name: callgrind run ended without its dump (see $work/$name.valgrind.log)" >&2
      kill "$pid" 2>/dev/null || true
      return 1
    fi
    sleep 1
    waited=$((waited + 1))
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  "$bench/ogl_callgrind_share" --program "$(readlink -f "$1")" --frames 200 "$dump.1" 2>"$work/$name.own-functions"
}
