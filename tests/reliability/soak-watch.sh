#!/bin/sh
# Runs the demo for a while on the X server in DISPLAY and samples, every INTERVAL seconds,
# its resident memory, open file descriptors, threads, processor time and the X resources
# that its client holds (through xrestop). Fails when, from the first sample after the
# warm-up to the last, the descriptors or X resources changed at all or the resident memory
# grew by more than 2 MiB.
#   usage: soak-watch.sh DEMO SECONDS [INTERVAL]
set -u
demo=$1
seconds=$2
interval=${3:-30}
warmup=10
work=$(mktemp -d)
client=
trap '[ -n "$client" ] && kill "$client" 2>/dev/null; rm -rf "$work"' EXIT

"$demo" >"$work/out" 2>"$work/err" &
client=$!
ticks=0
until xwininfo -name Form1 >/dev/null 2>&1; do
  if ! kill -0 "$client" 2>/dev/null || [ "$ticks" -ge 300 ]; then
    echo "soak: FAILED: the demo's window did not show" >&2
    cat "$work/err" >&2
    exit 1
  fi
  sleep 0.1
  ticks=$((ticks + 1))
done

# windows GCs pixmaps other-resources total-bytes of the demo's X client.
x_resources() {
  xrestop -b -m 1 2>/dev/null | awk '
    /^[0-9]+ - / { mine = ($3 == "Form1") }
    mine && $1 == "windows" { w = $3 }
    mine && $1 == "GCs" { g = $3 }
    mine && $1 == "pixmaps" { p = $3 }
    mine && $1 == "unknowns" { u = $3 }
    mine && $1 == "total" { t = $4; sub(/^~/, "", t) }
    END { print w + 0, g + 0, p + 0, u + 0, t + 0 }'
}

# elapsed rss_kib fds threads cpu_seconds windows gcs pixmaps other x_bytes
sample() {
  rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$client/status")
  threads=$(awk '/^Threads:/ { print $2 }' "/proc/$client/status")
  fds=$(ls "/proc/$client/fd" | wc -l)
  ticks=$(awk '{ print $14 + $15 }' "/proc/$client/stat")
  cpu=$(awk -v t="$ticks" -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.1f", t / hz }')
  echo "$1 $rss $fds $threads $cpu $(x_resources)"
}

printf '%8s %9s %4s %7s %8s %7s %4s %7s %5s %7s\n' seconds rss_KiB fds threads cpu_s windows GCs pixmaps other X_bytes
started=$(date +%s)
next=$warmup
while :; do
  now=$(($(date +%s) - started))
  if ! kill -0 "$client" 2>/dev/null; then
    echo "soak: FAILED: the demo ended after $now s" >&2
    cat "$work/err" >&2
    exit 1
  fi
  if [ "$now" -ge "$next" ]; then
    sample "$now" >>"$work/samples"
    tail -n 1 "$work/samples" | awk '{ printf "%8s %9s %4s %7s %8s %7s %4s %7s %5s %7s\n", $1, $2, $3, $4, $5, $6, $7, $8, $9, $10 }'
    [ "$now" -ge "$seconds" ] && break
    next=$((next + interval))
    [ "$next" -gt "$seconds" ] && next=$seconds
  fi
  sleep 1
done

kill "$client"
wait "$client" 2>/dev/null
client=

awk '
  NR == 1 { for (i = 2; i <= 10; i++) first[i] = $i }
  { for (i = 2; i <= 10; i++) last[i] = $i; if ($2 > peak) peak = $2 }
  END {
    growth = last[2] - first[2]
    printf "resident memory: %d KiB after the warm-up, %d KiB at the end (%+d KiB), peak %d KiB\n", first[2], last[2], growth, peak
    printf "file descriptors: %d -> %d; threads: %d -> %d\n", first[3], last[3], first[4], last[4]
    printf "X resources (windows GCs pixmaps other bytes): %d %d %d %d %d -> %d %d %d %d %d\n", first[6], first[7], first[8], first[9], first[10], last[6], last[7], last[8], last[9], last[10]
    flat = growth <= 2048
    for (i = 3; i <= 10; i++) if (i != 5 && first[i] != last[i]) flat = 0
    if (!flat) { print "soak: FAILED: not flat after the warm-up"; exit 1 }
    print "soak: passed, flat after the warm-up"
  }' "$work/samples"
