// What works on one window of the testing backend: its record as made, the device context it
// lends and its size within its constraints.
#include "platform/testing/NativeWindow.h"

#include <algorithm>

namespace plat::testing {
namespace {

int Keep(int value, int minimum, int maximum) {
  if (maximum > 0) value = std::min(value, maximum);
  return std::max(value, minimum);
}

}  // namespace

std::unique_ptr<NativeWindow> NativeWindow::Make(HWND handle, const WindowParams& params) {
  auto w = std::make_unique<NativeWindow>();
  w->handle = handle;
  w->dc = DCOf(handle);
  w->params = params;
  w->shown = (params.style & WS_VISIBLE) != 0;
  return w;
}

HDC NativeWindow::TakeDC() {
  ++dcTaken;
  return dc;
}

bool NativeWindow::GiveBackDC(HDC given) {
  if (given != dc) return false;
  if (dcTaken > 0) --dcTaken;
  return true;
}

void NativeWindow::KeepWithinConstraints(int& width, int& height) const {
  width = Keep(width, minimum.cx, maximum.cx);
  height = Keep(height, minimum.cy, maximum.cy);
}

}  // namespace plat::testing
