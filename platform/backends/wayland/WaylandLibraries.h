// Opening the backend's libraries when it is tried, rather than linking them: a program then
// starts on a machine without Wayland's libraries and says which one it lacks.
#pragma once

namespace plat::wayland {

// Opens libwayland-client, -egl and -cursor, xkbcommon, cairo and libdecor; raises Exception
// "<library> not found" (or "<library>: no <entry point>") for the first that cannot be used.
void OpenLibraries();

}  // namespace plat::wayland
