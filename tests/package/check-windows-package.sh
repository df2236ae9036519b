#!/bin/sh
# The package test of the Windows build: installs it into a scratch prefix, builds against it
# as a Windows user would, with the mingw toolchain file: the program of docs/getting-started.md
# and the README's (taken from the pages) and the orbit example with CMake and
# -DCMAKE_PREFIX_PATH, the README's also with the flags that pkg-config gives, as a GUI
# program (-mwindows). Each must import none of the compiler's DLLs, and runs under Wine on a
# private Xvfb, where its picture is checked and its window closed, as on Linux. First, a
# project that finds the package and none of the build machine's own (windows-roots).
#   usage: check-windows-package.sh WINDOWS_BUILD SOURCE XTOOL (the Linux build's ogl_xtool)
set -eu
build=$1
source=$2
xtool=$3
here=$source/tests/package
toolchain=$source/cmake/toolchain-mingw64.cmake
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
OGL_PACKAGE_LAUNCHER="sh $source/tests/windows/run-under-wine.sh"
export OGL_PACKAGE_LAUNCHER

# Configures and builds the CMake project in $1 against the prefix, into $2.
build_project() {
  cmake -S "$1" -B "$2" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_PREFIX_PATH="$prefix" >"$2.log" 2>&1 &&
    cmake --build "$2" >>"$2.log" 2>&1 ||
    { cat "$2.log" >&2; echo "check-windows-package.sh: $1 does not build against the package" >&2; exit 1; }
}

# The program $1 runs without the compiler's runtime DLLs beside it.
check_imports() {
  dlls=$(x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^[[:space:]]*DLL Name: //p')
  if echo "$dlls" | grep -Eiq '^(libstdc\+\+|libgcc|libwinpthread)'; then
    echo "check-windows-package.sh: $1 needs the compiler's DLLs: $(echo "$dlls" | tr '\n' ' ')" >&2
    exit 1
  fi
}

# Runs the program $1 with the window $2: the pixel $3 $4 shows "$5", $6 $7 something drawn.
run_window() {
  check_imports "$1"
  sh "$source/tests/integration/with-xvfb.sh" sh "$here/run-window.sh" "$1" "$2" "$xtool" "$3" "$4" "$5" "$6" "$7"
}

# A page's program: extracted, built with CMake, run.
check_page() {
  name=$(basename "$1" .md)
  sh "$here/extract-code.sh" "$source/$1" "$work/$name"
  build_project "$work/$name" "$work/$name-build"
  run_window "$(find "$work/$name-build" -maxdepth 1 -name '*.exe' | head -n 1)" "$2" "$3" "$4" "$5" "$6" "$7"
  echo "$1: its program builds against the Windows package with CMake and runs under Wine"
}

cmake -S "$here/windows-roots" -B "$work/windows-roots" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_PREFIX_PATH="$prefix" >"$work/windows-roots.log" 2>&1 ||
  { cat "$work/windows-roots.log" >&2; echo "check-windows-package.sh: the toolchain's package search is wrong" >&2; exit 1; }
echo "the toolchain file finds the package in CMAKE_PREFIX_PATH and none of the build machine's packages"

check_page README.md "My scene" 4 4 "0 0 64" 200 150
check_page docs/getting-started.md "Getting started" 4 4 "32 32 32" 240 180

# The README's program once more, with the flags that the package's pkg-config module gives
# (its own folder only, so that none of the build machine's modules is taken), as a GUI program.
# shellcheck disable=SC2046 # the flags are words
x86_64-w64-mingw32-g++-posix -std=c++20 -mwindows -o "$work/readme-pkg-config.exe" "$work/README/main.cpp" \
  $(PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig pkg-config --cflags --libs oglscene)
run_window "$work/readme-pkg-config.exe" "My scene" 4 4 "0 0 64" 200 150
echo "README.md: its program builds with pkg-config as a GUI program and runs under Wine"

build_project "$source/examples/orbit" "$work/orbit"
check_imports "$work/orbit/orbit.exe"
sh "$source/tests/integration/with-xvfb.sh" sh "$here/run-orbit.sh" "$work/orbit/orbit.exe" "$xtool" "$build/orbit.png"
echo "examples/orbit: builds against the Windows package and runs under Wine"
