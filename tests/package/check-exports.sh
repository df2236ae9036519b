#!/bin/sh
# Checks that each shared library has a SONAME of its name and major version and exports the
# public API alone: every symbol it defines for others (nm -D --defined-only) belongs to the
# namespaces plat or ogl (their classes' type information and tables included), and none to a
# namespace of the class library's inside (plat::core, plat::persistence, a backend's).
# plat::detail holds the public headers' own helpers.
#   usage: check-exports.sh LIBRARY...
set -eu
status=0
ours='^((typeinfo for|typeinfo name for|vtable for|non-virtual thunk to) )?(plat|ogl)::'
inside='^((typeinfo for|typeinfo name for|vtable for|non-virtual thunk to) )?plat::[a-z0-9_]+::'
for library in "$@"; do
  name=$(basename "$library")
  soname=$(readelf -d "$library" | sed -n 's/.*Library soname: \[\(.*\)\]$/\1/p')
  if ! expr "$soname" : "${name%%.so*}\.so\.[0-9][0-9]*$" >/dev/null; then
    echo "check-exports.sh: $name: SONAME '$soname', not its name and major version" >&2
    status=1
  fi
  symbols=$(nm -D --defined-only -C "$library" | cut -d' ' -f3-)
  if [ -z "$symbols" ]; then
    echo "check-exports.sh: $name exports nothing" >&2
    status=1
  fi
  strays=$(printf '%s\n' "$symbols" | grep -Ev "$ours" || true)
  internal=$(printf '%s\n' "$symbols" | grep -E "$inside" | grep -Ev '^[a-z ]*plat::detail::' || true)
  for found in "$strays" "$internal"; do
    if [ -n "$found" ]; then
      echo "check-exports.sh: $name exports $(printf '%s\n' "$found" | wc -l) symbols beyond the public API, among them:" >&2
      printf '%s\n' "$found" | head -n 5 >&2
      status=1
    fi
  done
done
exit $status
