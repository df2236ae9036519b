// A window's sink for tests that look at the backend and not at what the window hears.
#pragma once

#include "platform/Backend.h"

namespace testsupport {

class QuietSink : public plat::WindowSink {
 public:
  void Created(plat::HWND /*window*/) override {}
  void Destroying() override {}
  void Destroyed() override {}
  void PaintRequested() override {}
  void EraseBackground(plat::HDC /*dc*/) override {}
  void CloseRequested() override {}
  bool PaletteChanged(bool /*foreground*/) override { return false; }
  void BoundsChanged(int /*left*/, int /*top*/, int /*width*/, int /*height*/) override {}
};

}  // namespace testsupport
