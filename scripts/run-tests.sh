#!/usr/bin/env bash
# Sets everything up on a Debian machine and runs every test: the unit and integration tests
# of the normal build, the same in the sanitizer build (leak checking on), the Windows build's
# tests under Wine (skipped, and said so, where Wine cannot be installed), and a bounded
# fuzzing run of the description reader.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup-debian.sh"

bash "$root/scripts/build.sh" build
(cd "$root/build" && ctest --output-on-failure -j"$(nproc)" --timeout 300)

echo "== AddressSanitizer and UndefinedBehaviorSanitizer build =="
bash "$root/scripts/build.sh" build-sanitize -DCMAKE_BUILD_TYPE=Debug -DOGL_SANITIZE=ON
# Leak checking stays on for every test. Mesa unloads its driver when the display closes,
# before LeakSanitizer looks, so the blocks that the driver's globals hold would show as leaks
# from an unknown module: the driver is preloaded to stay (AddressSanitizer then has to be
# told that it need not come first). Suppressions may name Mesa's, Xlib's and fontconfig's libraries only.
mesa_driver=$(dpkg -L libgl1-mesa-dri 2>/dev/null | grep '/swrast_dri\.so$' || true)
export ASAN_OPTIONS=detect_leaks=1:verify_asan_link_order=0 UBSAN_OPTIONS=print_stacktrace=1
export LSAN_OPTIONS=suppressions=$root/tests/support/lsan.supp LD_PRELOAD=$mesa_driver
(cd "$root/build-sanitize" && ctest --output-on-failure -j"$(nproc)" --timeout 600)
unset ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS LD_PRELOAD
bash "$root/scripts/run-windows-tests.sh"

bash "$root/scripts/run-fuzz.sh"
