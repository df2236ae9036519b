// Pointer shapes of the X11 connection: each TCursor's shape from the cursor theme (Xcursor)
// or, where the theme or libXcursor is missing, from the cursor font; an empty shape for
// crNone. A window's shape is made and given to X when the pointer first enters it (see
// X11Input.cpp), and not before the loop first waits.
#include "X11Cursors.h"

#include <X11/Xcursor/Xcursor.h>
#include <X11/cursorfont.h>

#include <algorithm>
#include <exception>
#include <iterator>
#include <utility>

#include "SystemLibrary.h"
#include "platform/Cursors.h"

namespace plat::x11 {
namespace {

struct Shape {
  const char* themeName;
  int cursor;
  unsigned fontShape;
};

constexpr Shape kShapes[] = {
    {"left_ptr", crArrow, XC_left_ptr},
    {"crosshair", crCross, XC_crosshair},
    {"xterm", crIBeam, XC_xterm},
    {"size_bdiag", crSizeNESW, XC_bottom_left_corner},
    {"sb_v_double_arrow", crSizeNS, XC_sb_v_double_arrow},
    {"size_fdiag", crSizeNWSE, XC_bottom_right_corner},
    {"sb_h_double_arrow", crSizeWE, XC_sb_h_double_arrow},
    {"sb_up_arrow", crUpArrow, XC_sb_up_arrow},
    {"watch", crHourGlass, XC_watch},
    {"crossed_circle", crNo, XC_X_cursor},
    {"left_ptr_watch", crAppStart, XC_watch},
    {"question_arrow", crHelp, XC_question_arrow},
    {"hand2", crHandPoint, XC_hand2},
    {"fleur", crSizeAll, XC_fleur},
};

::Cursor Invisible(Display* display, Window root) {
  const char empty = 0;
  const Pixmap bitmap = XCreateBitmapFromData(display, root, &empty, 1, 1);
  XColor black{};
  const ::Cursor cursor = XCreatePixmapCursor(display, bitmap, bitmap, &black, &black, 0, 0);
  XFreePixmap(display, bitmap);
  return cursor;
}

using LoadThemeCursor = decltype(&XcursorLibraryLoadCursor);

// libXcursor, opened with the first shape; nullptr without it, and the cursor font serves.
LoadThemeCursor ThemeCursors() {
  static const LoadThemeCursor load = []() -> LoadThemeCursor {
    try {
      const core::SystemLibrary library({"libXcursor.so.1"});
      LoadThemeCursor entry = nullptr;
      library.Bind(entry, "XcursorLibraryLoadCursor");
      return entry;
    } catch (const std::exception&) {
      return nullptr;
    }
  }();
  return load;
}

}  // namespace

PointerShapes::~PointerShapes() {
  for (const auto& [shape, cursor] : cursors_) XFreeCursor(display_, cursor);
}

::Cursor PointerShapes::ShapeOf(int cursor) {
  const auto* shape =
      std::find_if(std::begin(kShapes), std::end(kShapes), [cursor](const Shape& s) { return s.cursor == cursor; });
  // crDefault and numbers without a shape of their own show the arrow.
  const int key = cursor == crNone ? crNone : shape != std::end(kShapes) ? cursor : crArrow;
  if (const auto it = cursors_.find(key); it != cursors_.end()) return it->second;
  if (shape == std::end(kShapes)) shape = &kShapes[0];
  ::Cursor made = 0;
  if (key == crNone) {
    made = Invisible(display_, root_);
  } else {
    if (const LoadThemeCursor load = ThemeCursors(); load != nullptr) made = load(display_, shape->themeName);
    if (made == 0) made = XCreateFontCursor(display_, shape->fontShape);
  }
  cursors_.emplace(key, made);
  return made;
}

bool PointerShapes::PutOffUntilWait(HWND window) {
  if (loopWaited_) return false;
  if (std::find(enteredBeforeWait_.begin(), enteredBeforeWait_.end(), window) == enteredBeforeWait_.end()) {
    enteredBeforeWait_.push_back(window);
  }
  return true;
}

std::vector<HWND> PointerShapes::TakePutOff() {
  if (loopWaited_) return {};
  loopWaited_ = true;
  return std::exchange(enteredBeforeWait_, {});
}

}  // namespace plat::x11
