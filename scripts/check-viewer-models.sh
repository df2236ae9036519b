#!/usr/bin/env bash
# Opens every model of the assimp-testmodels package in the viewer, not just the sample that
# the test command takes: under the sanitizer build by default (leak checking on), on a
# private Xvfb. Prints the models that the viewer refuses, with assimp's reasons, then runs
# each model's test. Takes some minutes.
#
#   scripts/check-viewer-models.sh [BUILD_DIR]   (default: build-sanitize, built if missing)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-sanitize}
bash "$root/scripts/setup-debian.sh"
if [ ! -x "$build/tests/viewer/viewer_integration_tests" ]; then
  bash "$root/scripts/build.sh" "$(basename "$build")" -DCMAKE_BUILD_TYPE=Debug -DOGL_SANITIZE=ON
fi

mesa_driver=$(dpkg -L libgl1-mesa-dri 2>/dev/null | grep '/swrast_dri\.so$' || true)
export ASAN_OPTIONS=detect_leaks=1:verify_asan_link_order=0:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1
export LSAN_OPTIONS=suppressions=$build/tests/viewer/lsan-viewer.supp LD_PRELOAD=$mesa_driver
export OGL_TEST_VIEWER=$build/examples/viewer/oglview
export OGL_TEST_SWAPCOUNTER=$build/tests/support/swapcounter/libogl_swapcounter.so
export OGL_TEST_MODEL_SAMPLE=0

echo "== Models the viewer refuses =="
"$build/tests/viewer/ogl_model_catalogue"
echo "== Every model in the viewer =="
sh "$root/tests/integration/with-xvfb.sh" "$build/tests/viewer/viewer_integration_tests" --gtest_brief=1
