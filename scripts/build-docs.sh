#!/usr/bin/env bash
# Builds the API reference with Doxygen (Debian's doxygen) into build-docs/api/html and fails
# when Doxygen warns, for an undocumented public member or a malformed comment.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup-debian.sh" doxygen
cd "$root"
rm -rf build-docs
mkdir -p build-docs
doxygen docs/Doxyfile
if [ -s build-docs/warnings.txt ]; then
  cat build-docs/warnings.txt
  echo "build-docs.sh: $(wc -l <build-docs/warnings.txt) warning(s) from Doxygen" >&2
  exit 1
fi
echo "API reference: $root/build-docs/api/html/index.html"
