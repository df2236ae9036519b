#!/usr/bin/env bash
# Runs ctest in a build folder with the options given, passes its output on, then prints a
# line "FAILED: NAME" for each test that did not pass and last "N passed, M failed".
# Exit status: ctest's, or 1 when ctest gave no summary (no tests found, for one).
#   usage: ctest-counts.sh DIR [CTEST-OPTION...]
set -uo pipefail
dir=$1
shift
out=$(mktemp)
trap 'rm -f "$out"' EXIT
status=0
(cd "$dir" && ctest --output-on-failure "$@") >"$out" 2>&1 || status=$?
cat "$out"
summary=$(grep -E '[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' "$out" | tail -n 1)
if [ -z "$summary" ]; then
  echo "ctest-counts.sh: ctest in $dir gave no summary"
  exit 1
fi
total=${summary##* out of }
failures=${summary#*passed, }
failures=${failures%% tests failed*}
awk '/^The following tests FAILED:/ { list = 1; next } list && /^\t/ { sub(/^\t *[0-9]+ - /, ""); print "FAILED: " $0 }' "$out"
echo "$((total - failures)) passed, $failures failed"
exit "$status"
