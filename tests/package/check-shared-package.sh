#!/bin/sh
# The package test against shared libraries: configures and builds the libraries once more
# with BUILD_SHARED_LIBS=ON (in BUILD/package-shared, four compile jobs), checks what they
# export, then runs check-package.sh against that build, whose programs must link the
# installed shared libraries and load them without LD_LIBRARY_PATH.
#   usage: check-shared-package.sh BUILD SOURCE XTOOL
set -eu
build=$1
source=$2
xtool=$3
shared=$build/package-shared
log=$shared.log
if ! { cmake -S "$source" -B "$shared" -DBUILD_SHARED_LIBS=ON -DBUILD_TESTING=OFF -DOGL_BUILD_DEMO=OFF \
  -DCMAKE_BUILD_TYPE=Release -DOGL_WARNINGS_AS_ERRORS=ON && cmake --build "$shared" -j4 --target oglscene_components; } \
  >"$log" 2>&1; then
  cat "$log" >&2
  echo "check-shared-package.sh: the shared libraries do not build" >&2
  exit 1
fi
sh "$source/tests/package/check-exports.sh" "$shared/liboglscene_platform.so" "$shared/liboglscene_components.so"
echo "the shared libraries carry their SONAMEs and export the public API alone"
sh "$source/tests/package/check-package.sh" "$shared" "$source" "$xtool"
