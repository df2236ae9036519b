#!/bin/sh
# Installs the build into a scratch prefix, then configures, builds and runs a consumer
# project that finds the package with find_package.
set -eu
build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/prefix" >/dev/null
cmake -S "$source" -B "$work/consumer" -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
cmake --build "$work/consumer" >/dev/null
"$work/consumer/consumer" | grep -q "ViewAngle = 55.0"
echo "the installed package builds and runs a consumer"
