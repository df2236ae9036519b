// Opening the backend's libraries when it is tried, rather than linking them: a program then
// starts on a machine without Wayland's libraries and says which one it lacks.
#pragma once

namespace plat::wayland {

// Opens libwayland-client, -egl and -cursor, xkbcommon and cairo; raises Exception "<library>
// not found" (or "<library>: no <entry point>") for the first that cannot be used. libdecor is
// the shell's to open (WaylandShell.h): the backend runs without it.
void OpenLibraries();

}  // namespace plat::wayland
