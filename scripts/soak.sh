#!/usr/bin/env bash
# Soak test, outside CI: builds the demo, runs it for SECONDS (600 by default) under a
# private Xvfb and samples its resident memory, file descriptors and X resources every
# INTERVAL seconds (30 by default). Fails unless they stay flat after the first seconds.
#   usage: bash scripts/soak.sh [SECONDS [INTERVAL]]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-600}
interval=${2:-30}

bash "$root/scripts/setup-debian.sh" xrestop
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOGL_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build "$root/build" -j"$(nproc)" --target ogldemo

echo "== The demo for $seconds s under Xvfb, a sample every $interval s =="
exec sh "$root/tests/integration/with-xvfb.sh" sh "$root/tests/reliability/soak-watch.sh" \
  "$root/build/demo/ogldemo" "$seconds" "$interval"
