// A window sink that presents one OpenGL frame of its own context on each paint, and a timer
// that invalidates a window on every tick as an animation does, and the loop run for a while:
// what the frame pacing checks of the backends run.
#pragma once

#include <chrono>

#include "platform/Backend.h"
#include "platform/WindowSystem.h"

namespace pacing {

class PresentingWindow : public plat::WindowSink {
 public:
  PresentingWindow() = default;
  // A window that only brackets its paints, as a form around its views does.
  explicit PresentingWindow(bool presents) : presents_(presents) {}

  void Created(plat::HWND window) override { handle = window; }
  void Destroying() override {
    plat::wglMakeCurrent(0, 0);
    if (context_ != 0) plat::wglDeleteContext(context_);
  }
  void Destroyed() override { handle = 0; }
  void PaintRequested() override {
    plat::CurrentBackend().BeginPaint(handle);
    if (presents_ && MakeCurrent()) {
      plat::SwapBuffers(dc_);
      ++frames;
    }
    plat::CurrentBackend().EndPaint(handle);
  }
  void EraseBackground(plat::HDC /*dc*/) override {}
  void CloseRequested() override {}
  bool PaletteChanged(bool /*foreground*/) override { return false; }
  void BoundsChanged(int /*left*/, int /*top*/, int /*width*/, int /*height*/) override {}

  plat::HWND handle = 0;
  int frames = 0;

 private:
  bool MakeCurrent() {
    if (context_ == 0) {
      dc_ = plat::GetDC(handle);
      plat::PixelFormatDescriptor wanted;
      wanted.nSize = sizeof wanted;
      wanted.nVersion = 1;
      wanted.dwFlags = plat::PFD_DRAW_TO_WINDOW | plat::PFD_SUPPORT_OPENGL | plat::PFD_DOUBLEBUFFER;
      wanted.cColorBits = 24;
      if (!plat::SetPixelFormat(dc_, plat::ChoosePixelFormat(dc_, &wanted), &wanted)) return false;
      context_ = plat::wglCreateContext(dc_);
    }
    return context_ != 0 && plat::wglMakeCurrent(dc_, context_);
  }

  bool presents_ = true;
  plat::HDC dc_ = 0;
  plat::HGLRC context_ = 0;
};

class Animation : public plat::TimerSink {
 public:
  explicit Animation(plat::HWND window) : window_(window) {}
  void Tick() override {
    ++ticks;
    plat::InvalidateRect(window_, nullptr, false);
  }
  int ticks = 0;

 private:
  plat::HWND window_;
};

// A window with the styles that forms and views have, whose paints go to `sink`.
inline plat::HWND MakeWindow(PresentingWindow& sink, plat::HWND parent, int width, int height) {
  plat::WindowParams params;
  params.caption = "pacing";
  params.style = plat::WS_VISIBLE | (parent != 0 ? plat::WS_CHILD : plat::WS_OVERLAPPEDWINDOW);
  params.width = width;
  params.height = height;
  params.parent = parent;
  params.classStyle = plat::CS_OWNDC;
  return plat::CurrentBackend().CreateNativeWindow(params, sink);
}

// Runs the loop for `span`; a timer of its own wakes the loop, which would otherwise wait for
// the compositor.
inline void RunFor(std::chrono::milliseconds span) {
  Animation waking(0);
  const plat::TimerId timer = plat::CurrentBackend().SetTimer(waking, 5);
  const auto end = std::chrono::steady_clock::now() + span;
  while (std::chrono::steady_clock::now() < end) plat::CurrentBackend().ProcessNextMessage();
  plat::CurrentBackend().KillTimer(timer);
}

}  // namespace pacing
