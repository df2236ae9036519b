#!/bin/sh
# Fails unless PROGRAM keeps the code of the window systems other than X11 among its seldom
# run code (the section .text.rare of cmake/program-layout.ld), the one function asked on
# every start excepted, and the demo module's own code in .text with the rest that runs.
#   usage: check-layout.sh PROGRAM
set -eu
program=$1

# "start end" of a section as 16 hexadecimal digits each, as nm prints addresses, so that
# awk compares them as strings; nothing when the program has no such section.
section_range() {
  readelf -SW "$program" | sed -n 's/^ *\[ *[0-9]*\] //p' | while read -r name _ address _ size _; do
    if [ "$name" = "$1" ]; then
      printf '%016x %016x\n' "$((0x$address))" "$((0x$address + 0x$size))"
    fi
  done
}
rare=$(section_range .text.rare)
text=$(section_range .text)
if [ -z "$rare" ] || [ -z "$text" ]; then
  echo "check-layout.sh: $(basename "$program") has no .text.rare beside .text" >&2
  exit 1
fi

# Each function's address and name, demangled; then the misplaced ones and the count checked.
nm --defined-only -C "$program" | awk -v rare="$rare" -v text="$text" '
  # Each address with a letter before it, so that awk never reads one as a number (48e0).
  BEGIN { split("x" rare, r, " "); split("x" text, t, " "); r[2] = "x" r[2]; t[2] = "x" t[2] }
  $2 !~ /^[tTwW]$/ { next }
  { address = "x" $1; name = $0; sub(/^[^ ]+ [^ ]+ /, "", name) }
  name ~ /^plat::(wayland|headless|egl)::/ && name !~ /^plat::wayland::Absent/ {
    seldom++
    if (address < r[1] || address >= r[2]) { print "not among the seldom run code: " name; bad++ }
  }
  name ~ /^dif::/ && name !~ /\[clone \.cold\]/ {
    own++
    if (address < t[1] || address >= t[2]) { print "not in .text: " name; bad++ }
  }
  END {
    if (seldom == 0 || own == 0) { print "no function of the other window systems or of the demo module found"; bad++ }
    exit bad > 0
  }' >&2
