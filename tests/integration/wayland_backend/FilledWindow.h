// A window of the Wayland backend's checks: filled with one colour on every erase, painting
// nothing else, counting its paints and keeping the resolution it last heard.
#pragma once

#include "platform/Backend.h"

// Fills its window with one colour on every erase, and paints nothing else.
class FilledWindow : public plat::WindowSink {
 public:
  FilledWindow(plat::Backend& backend, plat::TColor colour) : backend_(backend), colour_(colour) {}
  void Created(plat::HWND window) override { handle = window; }
  void Destroying() override {}
  void Destroyed() override { handle = 0; }
  void PaintRequested() override {
    backend_.BeginPaint(handle);
    backend_.EndPaint(handle);
    ++paints;
  }
  void EraseBackground(plat::HDC dc) override { backend_.FillRect(dc, backend_.GetClientRect(handle), colour_); }
  void CloseRequested() override {}
  bool PaletteChanged(bool /*foreground*/) override { return false; }
  void BoundsChanged(int /*left*/, int /*top*/, int /*width*/, int /*height*/) override {}
  void ResolutionChanged(int dpi, const plat::TRect& /*suggested*/) override { resolution = dpi; }

  plat::HWND handle = 0;
  int paints = 0;
  int resolution = 96;  // as last reported; the resolution of a scale of 1 until then

 private:
  plat::Backend& backend_;
  plat::TColor colour_;
};
