#!/usr/bin/env bash
# Opens all 280 corrupted model files of the viewer's mutant corpus (tests/viewer/MutantCorpus.cpp:
# twenty test models, each with bits flipped, cut short and with lying header counts), not
# just the sample that the test command takes, headless. Each must be shown or refused with a
# reason, within the import's limits; prints how many were shown and refused. Under a minute.
#
#   scripts/check-viewer-mutants.sh [BUILD_DIR]   (default: build, built if missing)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
bash "$root/scripts/setup-debian.sh"
if [ ! -x "$build/tests/viewer/viewer_integration_tests" ]; then
  bash "$root/scripts/build.sh" "$(basename "$build")"
fi

export ASAN_OPTIONS=detect_leaks=1:verify_asan_link_order=0:allocator_may_return_null=1
export LSAN_OPTIONS=suppressions=$build/tests/viewer/lsan-viewer.supp
export OGL_TEST_VIEWER=$build/examples/viewer/oglview
export OGL_TEST_SWAPCOUNTER=$build/tests/support/swapcounter/libogl_swapcounter.so
export OGL_TEST_MUTANT_SAMPLE=0
"$build/tests/viewer/viewer_integration_tests" --gtest_filter='Corpus/*' --gtest_brief=1
