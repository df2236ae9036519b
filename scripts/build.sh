#!/usr/bin/env bash
# Configures and builds the project into the given folder (build by default), with warnings
# as errors. Arguments after the folder go to the CMake configure step; those after a "--"
# go to the build step (for example: build.sh build -- --target ogldemo).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-build}
shift || true
configure=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  configure+=("$1")
  shift
done
[ $# -gt 0 ] && shift
cmake -S "$root" -B "$root/$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOGL_WARNINGS_AS_ERRORS=ON "${configure[@]}" >/dev/null
cmake --build "$root/$dir" -j"$(nproc)" "$@"
