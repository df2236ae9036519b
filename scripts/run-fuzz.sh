#!/usr/bin/env bash
# Builds the window-description fuzzer with clang (libFuzzer with AddressSanitizer,
# UndefinedBehaviorSanitizer and leak checking) and runs it for a bounded time, FUZZ_SECONDS
# (60 by default), from a corpus seeded with the demo's description and tests/fuzz/seeds.
# Any crash, hang, leak, out-of-memory or sanitizer report fails the run; the input that
# caused it is left in build-fuzz/fuzz-findings.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${FUZZ_SECONDS:-60}
build="$root/build-fuzz"

bash "$root/scripts/setup-debian.sh" clang libclang-rt-14-dev
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOGL_WARNINGS_AS_ERRORS=ON -DCMAKE_CXX_COMPILER=clang++ \
  -DOGL_FUZZ=ON -DOGL_SANITIZE=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target description_fuzzer

corpus="$build/fuzz-corpus"
findings="$build/fuzz-findings"
rm -rf "$findings"
mkdir -p "$corpus" "$findings"
cp "$root/demo/Dif.form" "$root"/tests/fuzz/seeds/*.form "$corpus/"

echo "== Fuzzing the description reader for $seconds s =="
status=0
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  "$build/tests/fuzz/description_fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -max_len=4096 -dict="$root/tests/fuzz/description.dict" -artifact_prefix="$findings/" \
  -print_final_stats=1 "$corpus" >"$build/fuzz.log" 2>&1 || status=$?

grep -E '^(#[0-9]+ +DONE|stat::number_of_executed_units|stat::peak_rss_mb)' "$build/fuzz.log" || true
if [ "$status" -ne 0 ] || [ -n "$(ls -A "$findings")" ]; then
  tail -n 60 "$build/fuzz.log"
  echo "fuzz: FAILED (exit status $status); reproducers in $findings" >&2
  exit 1
fi
echo "fuzz: no finding in $seconds s; corpus of $(ls "$corpus" | wc -l) inputs"
