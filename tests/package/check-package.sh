#!/bin/sh
# Installs the build into a scratch prefix, then builds against it, as a user would: the
# consumer project here (CMake), the README's program (CMake and pkg-config), the program of
# docs/getting-started.md, the last two taken from the pages themselves, the orbit example
# (CMake) and the core-profile example (pkg-config). The programs then run on a private Xvfb
# (the pages' also under openbox, whose frame takes from the form's outer size) and are
# closed through their window; the orbit example's screenshot is left in
# BUILD/orbit.png. The install has no programs: they are only for OGL_INSTALL_PROGRAMS.
# Against a shared build each program must link the installed shared libraries and find
# them without LD_LIBRARY_PATH, as the README says.
#   usage: check-package.sh BUILD SOURCE XTOOL
set -eu
unset LD_LIBRARY_PATH
build=$1
source=$2
xtool=$3
here=$source/tests/package
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
if [ -e "$prefix/bin" ]; then
  echo "check-package.sh: the install put programs in bin/ without OGL_INSTALL_PROGRAMS: $(ls "$prefix/bin")" >&2
  exit 1
fi

# Configures and builds the CMake project in $1 against the prefix, into $2.
build_project() {
  cmake -S "$1" -B "$2" -DCMAKE_PREFIX_PATH="$prefix" >"$2.log" 2>&1 && cmake --build "$2" >>"$2.log" 2>&1 ||
    { cat "$2.log" >&2; echo "check-package.sh: $1 does not build against the package" >&2; exit 1; }
}

# A program of a shared install links its libraries and loads them from the install.
check_links_install() {
  [ -e "$prefix/lib/liboglscene_platform.so" ] || return 0
  for library in liboglscene_components.so.0 liboglscene_platform.so.0; do
    if ! ldd "$1" | grep -q "$library => $prefix/lib/"; then
      echo "check-package.sh: $1 does not load $library from the install:" >&2
      ldd "$1" >&2
      exit 1
    fi
  done
}

build_project "$here/consumer" "$work/consumer"
check_links_install "$work/consumer/consumer"
"$work/consumer/consumer" | grep -q "ViewAngle = 55.0"
echo "the consumer project builds and runs"

# A page's program: extracted, built, run. $2: its window title; $3 $4 "$5": a pixel of the
# background and its colour; $6 $7: a pixel that the program draws on.
check_page() {
  name=$(basename "$1" .md)
  sh "$here/extract-code.sh" "$source/$1" "$work/$name"
  build_project "$work/$name" "$work/$name-build"
  program=$(find "$work/$name-build" -maxdepth 1 -type f -perm -u+x | head -n 1)
  check_links_install "$program"
  sh "$source/tests/integration/with-xvfb.sh" sh "$here/run-window.sh" "$program" "$2" "$xtool" "$3" "$4" "$5" "$6" "$7"
  sh "$source/tests/integration/with-xvfb.sh" sh "$here/run-client-view.sh" "$program" "$2" "$xtool"
  echo "$1: its program builds against the package and runs, without a window manager and under openbox"
}

check_page README.md "My scene" 4 4 "0 0 64" 200 150
check_page docs/getting-started.md "Getting started" 4 4 "32 32 32" 240 180

# The README's program once more, with the flags that pkg-config gives and the run path that
# the README adds for an install outside the loader's search.
PKG_CONFIG_PATH=$prefix/lib/pkgconfig
export PKG_CONFIG_PATH
run_path=-Wl,-rpath,$(pkg-config --variable=libdir oglscene)
# shellcheck disable=SC2046 # the flags are words
c++ -std=c++20 -o "$work/readme-pkg-config" "$work/README/main.cpp" $(pkg-config --cflags --libs oglscene) "$run_path"
check_links_install "$work/readme-pkg-config"
sh "$source/tests/integration/with-xvfb.sh" sh "$here/run-window.sh" "$work/readme-pkg-config" "My scene" "$xtool" \
  4 4 "0 0 64" 200 150
echo "README.md: its program builds with pkg-config and runs"

build_project "$source/examples/orbit" "$work/orbit"
check_links_install "$work/orbit/orbit"
sh "$source/tests/integration/with-xvfb.sh" sh "$here/run-orbit.sh" "$work/orbit/orbit" "$xtool" "$build/orbit.png"
echo "examples/orbit: builds against the package and runs"

# The core-profile example, with the flags that pkg-config gives (libepoxy among them); its
# description's source is the one the build made from the example's form.
core=$source/examples/core_triangle
# shellcheck disable=SC2046 # the flags are words
c++ -std=c++20 -o "$work/core-triangle" "$core/main.cpp" "$core/CoreTriangle.cpp" \
  "$build/examples/core_triangle/FormDescription.cpp" $(pkg-config --cflags --libs oglscene) "$run_path"
check_links_install "$work/core-triangle"
sh "$source/tests/integration/with-xvfb.sh" bash "$source/scripts/screenshot-example.sh" "$work/core-triangle" \
  "$work/core-triangle.png" "$xtool" >/dev/null
echo "examples/core_triangle: builds with pkg-config and runs"

# Built against the package, with CMake and with pkg-config, they link none of the libraries
# that the backends open at run time.
sh "$source/tests/linking/check-needed.sh" "$work/README-build/myscene" "$work/readme-pkg-config" "$work/orbit/orbit" \
  "$work/core-triangle"
echo "the programs built against the package need no OpenGL library"
