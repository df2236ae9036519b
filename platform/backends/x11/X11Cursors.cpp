// Pointer shapes of the X11 backend: each TCursor's shape from the cursor theme (Xcursor) or,
// where the theme has none, from the cursor font; an empty shape for crNone.
#include <X11/Xcursor/Xcursor.h>
#include <X11/cursorfont.h>

#include <algorithm>
#include <iterator>

#include "X11Backend.h"
#include "platform/Cursors.h"

namespace plat::x11 {
namespace {

struct Shape {
  int cursor;
  const char* themeName;
  unsigned fontShape;
};

constexpr Shape kShapes[] = {
    {crArrow, "left_ptr", XC_left_ptr},
    {crCross, "crosshair", XC_crosshair},
    {crIBeam, "xterm", XC_xterm},
    {crSizeNESW, "size_bdiag", XC_bottom_left_corner},
    {crSizeNS, "sb_v_double_arrow", XC_sb_v_double_arrow},
    {crSizeNWSE, "size_fdiag", XC_bottom_right_corner},
    {crSizeWE, "sb_h_double_arrow", XC_sb_h_double_arrow},
    {crUpArrow, "sb_up_arrow", XC_sb_up_arrow},
    {crHourGlass, "watch", XC_watch},
    {crNo, "crossed_circle", XC_X_cursor},
    {crAppStart, "left_ptr_watch", XC_watch},
    {crHelp, "question_arrow", XC_question_arrow},
    {crHandPoint, "hand2", XC_hand2},
    {crSizeAll, "fleur", XC_fleur},
};

::Cursor Invisible(Display* display, Window root) {
  const char empty = 0;
  const Pixmap bitmap = XCreateBitmapFromData(display, root, &empty, 1, 1);
  XColor black{};
  const ::Cursor cursor = XCreatePixmapCursor(display, bitmap, bitmap, &black, &black, 0, 0);
  XFreePixmap(display, bitmap);
  return cursor;
}

}  // namespace

::Cursor X11Backend::PointerShape(int cursor) {
  const auto* shape =
      std::find_if(std::begin(kShapes), std::end(kShapes), [cursor](const Shape& s) { return s.cursor == cursor; });
  // crDefault and numbers without a shape of their own show the arrow.
  const int key = cursor == crNone ? crNone : shape != std::end(kShapes) ? cursor : crArrow;
  if (const auto it = cursors_.find(key); it != cursors_.end()) return it->second;
  if (shape == std::end(kShapes)) shape = &kShapes[0];
  ::Cursor made = 0;
  if (key == crNone) {
    made = Invisible(display_, RootWindow(display_, screen_));
  } else {
    made = XcursorLibraryLoadCursor(display_, shape->themeName);
    if (made == 0) made = XCreateFontCursor(display_, shape->fontShape);
  }
  cursors_.emplace(key, made);
  return made;
}

void X11Backend::ShowCursor(core::WindowRecord& window) {
  XDefineCursor(display_, window.handle, PointerShape(window.cursor));
}

}  // namespace plat::x11
