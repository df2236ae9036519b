#!/usr/bin/env bash
# The Windows build: cross-compiles the project with mingw-w64, runs every unit test under
# Wine, then the backend's, the demo's and the input probe's checks under Wine on private
# Xvfb servers and a short frame-rate measurement. Installs what is missing; when mingw-w64 or Wine cannot be had it says
# "skipped: ..." and exits 0. It fails when any test fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-windows"

skip() {
  echo "skipped: Windows tests: $*"
  exit 0
}

# The same set-up as every command, with the cross compiler and Wine added.
bash "$root/scripts/setup-debian.sh" g++-mingw-w64-x86-64 wine wine64 xdotool ||
  skip "could not install mingw-w64 and Wine"
command -v x86_64-w64-mingw32-g++-posix >/dev/null || skip "no mingw-w64 compiler (x86_64-w64-mingw32-g++-posix)"
command -v wine >/dev/null || skip "no wine"
[ -f /usr/src/googletest/CMakeLists.txt ] || skip "no googletest sources in /usr/src/googletest"

toolchain="$root/cmake/toolchain-mingw64.cmake"
jobs=$(nproc)
# One prefix for the whole run; its first start takes a while, so it is made once, here.
export WINEPREFIX="$build/wineprefix"
export WINEDEBUG=-all
# No Mono or Gecko installers: nothing here needs .NET or HTML.
export WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$build"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "== Making the Wine prefix =="
  wineboot -i >/dev/null 2>&1 || true
fi
# Wine processes started from here on without a display share one wine server; it has to be
# gone before the checks that run with one.
wineserver -w

echo "== googletest for Windows =="
gtest="$build/googletest"
if [ ! -f "$gtest/lib/cmake/GTest/GTestConfig.cmake" ]; then
  cmake -S /usr/src/googletest -B "$build/googletest-build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$gtest" -Dgtest_disable_pthreads=ON >/dev/null
  cmake --build "$build/googletest-build" -j"$jobs" >/dev/null
  cmake --install "$build/googletest-build" >/dev/null
fi

echo "== Cross build for Windows =="
cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DGTest_DIR="$gtest/lib/cmake/GTest"
cmake --build "$build" -j"$jobs"
cmake -S "$root/tests/windows/demo_check" -B "$build/checks" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release
cmake --build "$build/checks" -j"$jobs"

failed=0
echo "== Unit tests under Wine =="
(cd "$build" && ctest -L unit --output-on-failure -j"$jobs" --timeout 300) || failed=1
wineserver -w

echo "== Backend and demo checks under Wine on Xvfb =="
(cd "$build" && ctest -L windows_integration --output-on-failure --timeout 300) || failed=1
wineserver -w
sh "$root/tests/integration/with-xvfb.sh" sh "$root/tests/windows/check-demo.sh" "$build" || failed=1
wineserver -w
sh "$root/tests/integration/with-xvfb.sh" sh "$root/tests/windows/check-input.sh" "$build" || failed=1
wineserver -w
sh "$root/tests/integration/with-xvfb.sh" sh "$root/tests/windows/measure-frame-rate.sh" "$build" 5 || true

if [ "$failed" -ne 0 ]; then
  echo "Windows tests: FAILED"
  exit 1
fi
echo "Windows tests: passed"
