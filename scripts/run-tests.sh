#!/usr/bin/env bash
# Sets everything up on a Debian machine and runs every test: the unit and integration tests
# of the normal build, then the unit tests and a short demo run in the sanitizer build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup-debian.sh"

bash "$root/scripts/build.sh" build
(cd "$root/build" && ctest --output-on-failure -j"$(nproc)" --timeout 300)

echo "== AddressSanitizer and UndefinedBehaviorSanitizer build =="
bash "$root/scripts/build.sh" build-sanitize -DCMAKE_BUILD_TYPE=Debug -DOGL_SANITIZE=ON
(cd "$root/build-sanitize" && ctest --output-on-failure -j"$(nproc)" --timeout 600)
bash "$root/scripts/run-windows-tests.sh"
