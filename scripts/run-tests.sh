#!/usr/bin/env bash
# Sets everything up on a Debian machine and runs every test, stage by stage: the unit and
# integration tests of the normal build, the same in the sanitizer build (leak checking on),
# the Windows build's tests under Wine (skipped, and said so, where Wine cannot be had), a
# bounded fuzzing run of the description reader and the API reference's check.
#
# The console shows one verdict line per stage with the names of what failed, and last
# "N passed, N failed" over all stages: each test of a test stage counts once, any other
# stage (a build, the fuzzing run) counts as one. Everything the stages print goes to the log
# whose path is printed first. Exits 1 when anything failed.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
mkdir -p "$root/build"
log=$root/build/run-tests.log
: >"$log"
echo "Log of every stage: $log"
passed=0
failed=0
output=$(mktemp)
trap 'rm -f "$output"' EXIT

# Runs the command "$@" for the stage named $1 (shifted off): into the log and $output.
run_logged() {
  echo "=== $1 ===" >>"$log"
  shift
  "$@" 2>&1 | tee -a "$log" >"$output"
}

show_tail() { tail -n 15 "$output" | sed 's/^/    /'; }

# A stage that counts as one.
stage() {
  if run_logged "$@"; then
    echo "$1: passed"
    passed=$((passed + 1))
    return 0
  fi
  echo "$1: FAILED; its last lines:"
  show_tail
  failed=$((failed + 1))
  return 1
}

# A stage of tests, whose output ends with "N passed, M failed" or says "skipped: ...".
tests_stage() {
  local status=0 counts
  run_logged "$@" || status=$?
  counts=$(grep -E '^[0-9]+ passed, [0-9]+ failed$' "$output" | tail -n 1)
  # A whole stage that could not run says so in its last line (a check inside a stage may
  # say "skipped" too, with the stage's count line after it).
  if [ -z "$counts" ] && [ "$status" -eq 0 ] && tail -n 1 "$output" | grep -q '^skipped: '; then
    echo "$1: $(tail -n 1 "$output")"
    return 0
  fi
  if [ -z "$counts" ]; then
    echo "$1: FAILED before its tests ran; its last lines:"
    show_tail
    failed=$((failed + 1))
    return 1
  fi
  echo "$1: $counts"
  grep '^FAILED: ' "$output" | sed 's/^/    /'
  local failures=${counts#* passed, }
  passed=$((passed + ${counts%% passed*}))
  failed=$((failed + ${failures%% failed}))
  [ "$status" -eq 0 ] || [ "${failures%% failed}" -gt 0 ] || failed=$((failed + 1))
}

# A stage that cannot run because the one it needs failed.
not_run() {
  echo "$1: not run ($2)"
  failed=$((failed + 1))
}

sanitizer_tests() {
  # Leak checking stays on for every test. Mesa unloads its driver when the display closes,
  # before LeakSanitizer looks, so the blocks that the driver's globals hold would show as
  # leaks from an unknown module: the driver is preloaded to stay (AddressSanitizer then has
  # to be told that it need not come first). Suppressions may name Mesa's, Xlib's and fontconfig's
  # libraries only.
  local mesa_driver
  mesa_driver=$(dpkg -L libgl1-mesa-dri 2>/dev/null | grep '/swrast_dri\.so$' || true)
  ASAN_OPTIONS=detect_leaks=1:verify_asan_link_order=0 UBSAN_OPTIONS=print_stacktrace=1 \
    LSAN_OPTIONS=suppressions=$root/tests/support/lsan.supp LD_PRELOAD=$mesa_driver \
    bash "$root/scripts/ctest-counts.sh" "$root/build-sanitize" -j"$jobs" --timeout 600
}

stage "set-up" bash "$root/scripts/setup-debian.sh"
if stage "build" bash "$root/scripts/build.sh" build; then
  tests_stage "tests" bash "$root/scripts/ctest-counts.sh" "$root/build" -j"$jobs" --timeout 300
else
  not_run "tests" "the build failed"
fi
if stage "sanitizer build" bash "$root/scripts/build.sh" build-sanitize -DCMAKE_BUILD_TYPE=Debug -DOGL_SANITIZE=ON; then
  tests_stage "sanitizer tests" sanitizer_tests
else
  not_run "sanitizer tests" "the sanitizer build failed"
fi
tests_stage "Windows tests under Wine" bash "$root/scripts/run-windows-tests.sh"
stage "fuzzing" bash "$root/scripts/run-fuzz.sh"
stage "API reference" bash "$root/scripts/build-docs.sh"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
