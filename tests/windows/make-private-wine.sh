#!/usr/bin/env bash
# Makes a private Wine in DEST whose winex11.so has upstream's fallback in X11DRV_GetDC back,
# so that what OpenGL draws in a child window reaches the screen (tests/windows/README.md
# says why and how the patch was derived). The patched file is made here from the installed
# one, which stays untouched, and only for the build whose bytes are known: Debian 12's
# wine 8.0~repack-4, told by its sha256. For any other build, or where the result is not the
# expected file, it says why and exits 1. On success DEST/bin/wine runs the private Wine.
# Usage: make-private-wine.sh DEST
set -euo pipefail
dest=$1

loader=/usr/lib/wine/wine64
libdir=/usr/lib/x86_64-linux-gnu/wine
installed=$libdir/x86_64-unix/winex11.so
installed_sha256=c5e787f9337ab2768486aab5fdb4ee320756140ab53a0e16353181c881f0660b
patched_sha256=ef84de81ee6b2dcb6600dff4770513733053c720598ff15ba2d2c3f9c877d7d7
# In X11DRV_GetDC, where the search of the ancestors has ended without an X window: instead of
# "compare the drawable with the top-level's; if different, take the child branch", store the
# top-level's X window and leave (mov %r14,0x38(%rsp); jmp 0x42d1c; int3 filling the rest).
offset=$((0x42d58))
original_bytes=488b4424384c39f00f854bffffffebb4
patched_bytes=4c89742438ebbdcccccccccccccccccc

fail() {
  echo "private Wine: not made: $*"
  exit 1
}

sha256() { sha256sum "$1" | cut -d' ' -f1; }
bytes_at() { od -An -tx1 -v -j "$2" -N 16 "$1" | tr -d ' \n'; }

if [ ! -x "$loader" ] || [ ! -f "$installed" ]; then
  fail "no 64-bit Wine loader and winex11.so where Debian installs them"
fi
found_sha256=$(sha256 "$installed")
[ "$found_sha256" = "$installed_sha256" ] ||
  fail "the installed winex11.so is not the one of Debian's wine 8.0~repack-4 (sha256 $found_sha256)"

# The loader finds ntdll.so beside its own real path, and ntdll.so takes the folder it really
# is in for Wine's library folder: so both are copies, the unix libraries all are, and the
# Windows DLLs and data are linked.
rm -rf "$dest"
mkdir -p "$dest/bin" "$dest/lib/wine" "$dest/lib/x86_64-linux-gnu/wine" "$dest/share"
cp "$loader" "$dest/lib/wine/wine64"
ln -s /usr/lib/wine/wineserver "$dest/lib/wine/wineserver"
cp -R "$libdir/x86_64-unix" "$dest/lib/x86_64-linux-gnu/wine/"
for dlls in x86_64-windows i386-windows; do
  if [ -e "$libdir/$dlls" ]; then ln -s "$libdir/$dlls" "$dest/lib/x86_64-linux-gnu/wine/$dlls"; fi
done
ln -s /usr/share/wine "$dest/share/wine"

target=$dest/lib/x86_64-linux-gnu/wine/x86_64-unix/winex11.so
chmod u+w "$target"
[ "$(bytes_at "$target" "$offset")" = "$original_bytes" ] || fail "winex11.so holds other bytes at the patch"
escaped=
for ((i = 0; i < ${#patched_bytes}; i += 2)); do escaped+="\\x${patched_bytes:i:2}"; done
# shellcheck disable=SC2059 # the format is the bytes to write
printf "$escaped" | dd of="$target" bs=1 seek="$offset" conv=notrunc status=none
[ "$(sha256 "$target")" = "$patched_sha256" ] || fail "the patched winex11.so is not the expected file"

cat >"$dest/bin/wine" <<EOF
#!/bin/sh
# The private Wine of make-private-wine.sh; WINELOADER makes the processes it starts use it too.
WINELOADER='$dest/lib/wine/wine64'
export WINELOADER
exec "\$WINELOADER" "\$@"
EOF
chmod +x "$dest/bin/wine"
echo "private Wine: made in $dest, winex11.so patched (sha256 $patched_sha256)"
