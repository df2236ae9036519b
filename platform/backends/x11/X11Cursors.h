// The X11 connection's pointer shapes: each TCursor's X cursor, made on first use, and the
// windows that the pointer entered before the loop first waited, whose shapes wait for that.
#pragma once

#include <map>
#include <vector>

#include "XlibCalls.h"
#include "platform/Types.h"

namespace plat::x11 {

class PointerShapes {
 public:
  PointerShapes(Display* display, Window root) : display_(display), root_(root) {}
  ~PointerShapes();
  PointerShapes(const PointerShapes&) = delete;
  PointerShapes& operator=(const PointerShapes&) = delete;

  // The X cursor of a TCursor, made on first use.
  [[nodiscard]] ::Cursor ShapeOf(int cursor);
  // Before the loop's first wait, keeps `window` for it and gives true: reading the theme
  // takes milliseconds that the first frame does not wait for.
  bool PutOffUntilWait(HWND window);
  // At the loop's first wait, the windows put off until then; nothing after that.
  [[nodiscard]] std::vector<HWND> TakePutOff();

 private:
  Display* display_;
  Window root_;
  std::map<int, ::Cursor> cursors_;
  bool loopWaited_ = false;              // the loop has waited once
  std::vector<HWND> enteredBeforeWait_;  // windows the pointer entered before that
};

}  // namespace plat::x11
