#!/bin/sh
# Fails when a program needs (a NEEDED entry of its dynamic section, readelf -d) one of the
# libraries that the platform opens at run time instead.
#   usage: check-needed.sh PROGRAM...
set -eu
# Each without its version: "libGL.so" stands for libGL.so.1 and every other libGL.so.N, not
# for libGLU.so.1.
opened="libGL.so libOpenGL.so libGLX.so libEGL.so libGLU.so libpng16.so"
status=0
for program in "$@"; do
  needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
  # A program with no NEEDED entry at all was not read: that must not pass for a clean one.
  if [ -z "$needed" ]; then
    echo "check-needed.sh: no NEEDED entries read from $program" >&2
    exit 1
  fi
  for library in $needed; do
    for name in $opened; do
      case $library in
        "$name" | "$name".*)
          echo "$(basename "$program") needs $library" >&2
          status=1
          ;;
      esac
    done
  done
done
exit $status
