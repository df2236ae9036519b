// A host toolkit's connection to the window system, for a backend whose foreign windows mean
// something only on the connection that made them (Wayland's surfaces).
#pragma once

#include "platform/Export.h"

namespace plat {

/// Hands the backend the host toolkit's connection before the application makes its backend
/// (before `RunApplication`): on Wayland the host's `wl_display*`, on which the backend then
/// works with an event queue of its own and never disconnects; a form parented there is given
/// the host's `wl_surface*` as its parent window. X11 keeps a connection of its own and
/// ignores it. nullptr, the default, is none: the backend connects itself.
OGLSCENE_API void SetHostDisplay(void* display);
/// What SetHostDisplay gave, or nullptr.
[[nodiscard]] OGLSCENE_API void* HostDisplay();

}  // namespace plat
