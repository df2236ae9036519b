#!/bin/sh
# Runs the user programs of the Windows build under Wine on the X display in DISPLAY, checked
# from outside by the Linux build's test of them (tests/programs), as on X11 without a window
# manager, and their frame's corner dragged through openbox; then ends the Wine session that
# ran there. Frames are not counted under Wine.
# Usage: check-user-programs.sh WINDOWS_BUILD_DIR LINUX_TEST (build/tests/programs/user_program_tests)
set -u
build=$1
test=$2
export OGL_TEST_DESKTOP=x11 OGL_TEST_PROGRAM_LAUNCHER=wine
export OGL_TEST_USER_ORBIT="$build/tests/programs/ogl_user_orbit.exe"
export OGL_TEST_USER_SPLIT="$build/tests/programs/ogl_user_split.exe"
"$test" --gtest_filter='*UserProgram.*'
status=$?
wineserver -k 2>/dev/null
# The corner drags need a frame to drag: openbox's.
OGL_TEST_WINDOW_MANAGER=openbox "$test" --gtest_filter='*UserProgram.*CornerDrag*'
managed=$?
wineserver -k 2>/dev/null
[ "$status" -eq 0 ] && [ "$managed" -eq 0 ]
