#!/usr/bin/env bash
# Configures and builds the project into the given folder (build by default), with warnings
# as errors. Extra arguments go to the CMake configure step.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-build}
shift || true
cmake -S "$root" -B "$root/$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOGL_WARNINGS_AS_ERRORS=ON "$@" >/dev/null
cmake --build "$root/$dir" -j"$(nproc)"
