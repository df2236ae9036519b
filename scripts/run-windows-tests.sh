#!/usr/bin/env bash
# The Windows build: cross-compiles the project with mingw-w64, runs every unit test under
# Wine, then the backend's, the demo's and the input probe's checks under Wine on private Xvfb
# servers, the GUI programs' checks, the package test (programs built against the installed
# Windows package) and a short frame-rate measurement, those on a private Wine whose winex11
# shows child windows' OpenGL frames where one can be made. Installs what is missing; when
# mingw-w64 or Wine cannot be had it says "skipped: ..." and exits 0. Ends with the line "N
# passed, M failed" (each test, and each script's checks as one); it fails when any test fails.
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
# Every Wine process of the run talks to one wine server; with many starting at once, a
# test program now and then died before its first line (1 in about 300 at -j15). Four at a
# time keep the server answering.
wine_jobs=$((jobs < 4 ? jobs : 4))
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
# utfcpp is header-only: the build machine's package serves the Windows build.
utf8cpp_dir=$(dpkg -L libutfcpp-dev | sed -n 's|/utf8cppConfig.cmake$||p')
cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOGL_WARNINGS_AS_ERRORS=ON \
  -DGTest_DIR="$gtest/lib/cmake/GTest" -Dutf8cpp_DIR="$utf8cpp_dir"
cmake --build "$build" -j"$jobs"
cmake -S "$root/tests/windows/demo_check" -B "$build/checks" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release
cmake --build "$build/checks" -j"$jobs"

passed=0
failed=0
# Adds the counts of the last "N passed, M failed" line of the file $1 (none: one failure).
tally() {
  local counts
  counts=$(grep -E '^[0-9]+ passed, [0-9]+ failed$' "$1" | tail -n 1 || true)
  if [ -z "$counts" ]; then
    failed=$((failed + 1))
    return
  fi
  passed=$((passed + ${counts%% passed*}))
  counts=${counts#* passed, }
  failed=$((failed + ${counts%% failed}))
}
counts_file=$(mktemp)
trap 'rm -f "$counts_file"' EXIT

echo "== Unit tests under Wine =="
# Twice in some thousands of launches, four at once, a unit test failed under Wine once and
# passed in every rerun (once ending in 0.01 s with no output at all: the program never ran).
# A failed test gets one more run; a real failure fails both, and the log keeps both.
bash "$root/scripts/ctest-counts.sh" "$build" -L unit -j"$wine_jobs" --timeout 300 --repeat until-pass:2 |
  tee "$counts_file" || true
tally "$counts_file"
wineserver -w

# Debian 12's Wine shows nothing that OpenGL draws in a child window (tests/windows/README.md);
# the checks that look at the screen run on a private copy that is fixed, where that can be
# made. Elsewhere the demo check's probe finds out whether such frames show, and the check
# skips the screen's copies of the frames where they do not.
echo "== A private Wine that shows OpenGL in child windows =="
started=$(date +%s%N)
if bash "$root/tests/windows/make-private-wine.sh" "$build/private-wine"; then
  export PATH="$build/private-wine/bin:$PATH" OGL_REQUIRE_GL_CHILD_ON_SCREEN=1
fi
echo "set up in $((($(date +%s%N) - started) / 1000000)) ms"

echo "== Backend and demo checks under Wine on Xvfb =="
bash "$root/scripts/ctest-counts.sh" "$build" -L windows_integration --timeout 300 | tee "$counts_file" || true
tally "$counts_file"
wineserver -w
# Runs one check ("$@" after its description), counts it, and ends the Wine session it used.
check() {
  local what=$1
  shift
  if "$@"; then
    passed=$((passed + 1))
  else
    echo "FAILED: $what"
    failed=$((failed + 1))
  fi
  wineserver -w
}
on_xvfb() { sh "$root/tests/integration/with-xvfb.sh" "$@"; }
check "the demo's checks under Wine (tests/windows/check-demo.sh)" \
  on_xvfb sh "$root/tests/windows/check-demo.sh" "$build"
check "the input probe's check under Wine (tests/windows/check-input.sh)" \
  on_xvfb sh "$root/tests/windows/check-input.sh" "$build"
# The GUI programs' checks, the Win32 host's and the package's read the screen with the Linux
# build's window tool.
xtool="$root/build/tests/demo/ogl_xtool"
if [ ! -x "$xtool" ]; then
  echo "skipped: GUI programs, the Win32 host and the package under Wine: no Linux build of ogl_xtool ($xtool)"
else
  check "the GUI programs under Wine (tests/windows/check-gui-programs.sh)" \
    on_xvfb sh "$root/tests/windows/check-gui-programs.sh" "$build" "$xtool"
  check "the Win32 host example under Wine (tests/windows/check-win32-host.sh)" \
    on_xvfb sh "$root/tests/windows/check-win32-host.sh" "$build" "$xtool"
  check "the Windows package (tests/package/check-windows-package.sh)" \
    sh "$root/tests/package/check-windows-package.sh" "$build" "$root" "$xtool"
fi
# The user programs are checked from outside by the Linux build's test of them.
user_programs_test="$root/build/tests/programs/user_program_tests"
if [ ! -x "$user_programs_test" ]; then
  echo "skipped: user programs under Wine: no Linux build of their test ($user_programs_test)"
else
  check "the user programs under Wine (tests/windows/check-user-programs.sh)" \
    on_xvfb sh "$root/tests/windows/check-user-programs.sh" "$build" "$user_programs_test"
fi
check "a code-built form at 96, 144 and 192 dpi under Wine (tests/windows/check-code-form-dpi.sh)" \
  on_xvfb sh "$root/tests/windows/check-code-form-dpi.sh" "$build"
sh "$root/tests/integration/with-xvfb.sh" sh "$root/tests/windows/measure-frame-rate.sh" "$build" 5 || true

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
