#!/bin/sh
# Checks that programs do not link the libraries that their backends open at run time: no
# NEEDED entry of any PROGRAM (readelf -d) is one of the file names in LIBRARIES (separated by
# spaces), so that each starts on a machine that lacks them.
#   usage: check-linked-libraries.sh "LIBRARIES" PROGRAM...
set -u
if [ $# -lt 2 ]; then
  echo "usage: check-linked-libraries.sh \"LIBRARIES\" PROGRAM..." >&2
  exit 2
fi
libraries=$1
shift
status=0
for program in "$@"; do
  needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p')
  # A program without NEEDED entries was not read: readelf failed, or it is not dynamic.
  if [ -z "$needed" ]; then
    echo "FAILED: no NEEDED entries read from $program" >&2
    status=1
    continue
  fi
  for library in $libraries; do
    if printf '%s\n' "$needed" | grep -qxF "$library"; then
      echo "FAILED: $program links $library" >&2
      status=1
    fi
  done
  echo "$program links: $(printf '%s\n' "$needed" | tr '\n' ' ')"
done
[ "$status" -eq 0 ] && echo "linked_libraries: passed"
exit "$status"
