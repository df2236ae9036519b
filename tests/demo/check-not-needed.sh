#!/bin/sh
# Fails when a program's NEEDED entries (readelf -d) name one of the given libraries: the
# libraries that a backend opens at run time, which a program must start without.
#   usage: check-not-needed.sh PROGRAM LIBRARY...
set -u
if [ $# -lt 2 ]; then
  echo "usage: check-not-needed.sh PROGRAM LIBRARY..." >&2
  exit 2
fi
program=$1
shift
needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p') || exit 1
if [ -z "$needed" ]; then
  echo "check-not-needed.sh: no NEEDED entries in $program" >&2
  exit 1
fi
status=0
for library in "$@"; do
  if printf '%s\n' "$needed" | grep -qxF "$library"; then
    echo "$program needs $library" >&2
    status=1
  fi
done
exit $status
