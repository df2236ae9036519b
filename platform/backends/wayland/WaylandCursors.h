// The pointer's shapes on Wayland: the cursor theme at each whole scale, and the one surface
// that shows the shape the pointer has over the program's windows.
#pragma once

#include <cstdint>
#include <map>

#include "ClientLibrary.h"

struct wl_cursor_theme;

namespace plat::wayland {

struct Globals;

class Cursors {
 public:
  Cursors() = default;
  ~Cursors();
  Cursors(const Cursors&) = delete;
  Cursors& operator=(const Cursors&) = delete;

  // Gives `pointer` the TCursor `shape` drawn for the whole `scale`, for the enter `serial`;
  // without a theme that has the shape the pointer keeps the one it has.
  void Set(wl_pointer* pointer, std::uint32_t serial, int shape, int scale, const Globals& globals);

 private:
  [[nodiscard]] wl_cursor_theme* ThemeAt(int scale, wl_shm* shm);

  std::map<int, wl_cursor_theme*> themes_;
  wl_surface* surface_ = nullptr;
};

}  // namespace plat::wayland
