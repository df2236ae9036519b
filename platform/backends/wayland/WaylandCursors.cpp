// Pointer shapes: each TCursor's image from the cursor theme (XCURSOR_THEME and XCURSOR_SIZE,
// as other Wayland clients read them), found by its freedesktop name or else its X cursor
// font name (the first image of an animated one); none for crNone. The shape is set when the
// pointer comes onto a window and when the window's shape changes while the pointer is over it.
#include "WaylandCursors.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <iterator>

#include "CursorLibrary.h"
#include "WaylandBackend.h"
#include "WaylandInput.h"
#include "platform/Cursors.h"

namespace plat::wayland {
namespace {

struct Shape {
  int cursor;
  std::initializer_list<const char*> names;  // the first the theme has is shown
};

const Shape kShapes[] = {
    {crArrow, {"default", "left_ptr"}},
    {crCross, {"crosshair", "cross"}},
    {crIBeam, {"text", "xterm"}},
    {crSizeNESW, {"nesw-resize", "size_bdiag", "bottom_left_corner"}},
    {crSizeNS, {"ns-resize", "sb_v_double_arrow", "v_double_arrow"}},
    {crSizeNWSE, {"nwse-resize", "size_fdiag", "bottom_right_corner"}},
    {crSizeWE, {"ew-resize", "sb_h_double_arrow", "h_double_arrow"}},
    {crUpArrow, {"sb_up_arrow", "n-resize", "top_side"}},
    {crHourGlass, {"wait", "watch"}},
    {crNo, {"not-allowed", "crossed_circle"}},
    {crAppStart, {"progress", "left_ptr_watch"}},
    {crHelp, {"help", "question_arrow"}},
    {crHandPoint, {"pointer", "hand2", "hand1"}},
    {crSizeAll, {"all-scroll", "fleur", "move"}},
};

constexpr int kDefaultSize = 24;

int CursorSize() {
  const char* size = std::getenv("XCURSOR_SIZE");
  const int parsed = size != nullptr ? std::atoi(size) : 0;
  return parsed > 0 ? parsed : kDefaultSize;
}

// The image of a shape; crDefault and numbers without a shape of their own show the arrow.
wl_cursor* Find(wl_cursor_theme* theme, int cursor) {
  const auto* shape =
      std::find_if(std::begin(kShapes), std::end(kShapes), [cursor](const Shape& s) { return s.cursor == cursor; });
  for (const Shape* s : {shape, &kShapes[0]}) {
    if (s == std::end(kShapes)) continue;
    for (const char* name : s->names) {
      if (wl_cursor* found = wl_cursor_theme_get_cursor(theme, name)) return found;
    }
  }
  return nullptr;
}

}  // namespace

Cursors::~Cursors() {
  if (surface_ != nullptr) wl_surface_destroy(surface_);
  for (const auto& [scale, theme] : themes_) wl_cursor_theme_destroy(theme);
}

wl_cursor_theme* Cursors::ThemeAt(int scale, wl_shm* shm) {
  if (const auto it = themes_.find(scale); it != themes_.end()) return it->second;
  wl_cursor_theme* theme = wl_cursor_theme_load(std::getenv("XCURSOR_THEME"), CursorSize() * scale, shm);
  themes_.emplace(scale, theme);
  return theme;
}

void WaylandBackend::ShowCursor(core::WindowRecord& window) { input_->ShowCursor(static_cast<WaylandWindow&>(window)); }

void Pointer::ShowCursor(const WaylandWindow& window) {
  if (window_ == window.handle) SetCursor(window);
}

// The images are drawn for the window's scale, rounded up to a whole one, and shown at the
// logical size through the buffer scale.
void Pointer::SetCursor(const WaylandWindow& window) {
  SetCursor(window.cursor, std::max(static_cast<int>(std::ceil(ScaleOf(window))), 1));
}

void Pointer::SetCursor(int shape, int scale) {
  if (device_ == nullptr) return;
  cursors_.Set(device_, enterSerial_, shape, scale, seat_.Backend().Connection().Bound());
}

void Cursors::Set(wl_pointer* pointer, std::uint32_t serial, int shape, int scale, const Globals& globals) {
  if (shape == crNone) {
    wl_pointer_set_cursor(pointer, serial, nullptr, 0, 0);
    return;
  }
  wl_cursor_theme* theme = ThemeAt(scale, globals.shm);
  wl_cursor* cursor = theme != nullptr ? Find(theme, shape) : nullptr;
  // Without a theme the pointer keeps the shape the compositor gave it.
  if (cursor == nullptr || cursor->image_count == 0) return;
  wl_cursor_image* image = cursor->images[0];
  if (surface_ == nullptr) surface_ = wl_compositor_create_surface(globals.compositor);
  wl_surface_attach(surface_, wl_cursor_image_get_buffer(image), 0, 0);
  wl_surface_set_buffer_scale(surface_, scale);
  wl_surface_damage(surface_, 0, 0, static_cast<std::int32_t>(image->width), static_cast<std::int32_t>(image->height));
  wl_surface_commit(surface_);
  wl_pointer_set_cursor(pointer, serial, surface_, static_cast<std::int32_t>(image->hotspot_x) / scale,
                        static_cast<std::int32_t>(image->hotspot_y) / scale);
}

}  // namespace plat::wayland
