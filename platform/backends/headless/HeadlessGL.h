// The headless backend's system-wide OpenGL: its EGL display, configs and driver, opened
// when the first window with its own device context needs them.
#pragma once

#include <EGL/egl.h>

#include <memory>

#include "EglDisplay.h"
#include "EglDriver.h"

namespace plat::headless {

struct HeadlessGL {
  // The driver opens EGL through Ready when an operation first needs it, and draws into pbuffers.
  HeadlessGL();

  // Opens the display and lists the configs on the first call; false, with the driver's
  // Missing saying why, when EGL cannot be had. Tried once.
  bool Ready();
  // A pbuffer of `config` and `width` by `height` (at least 1 by 1); EGL_NO_SURFACE when refused.
  [[nodiscard]] EGLSurface MakeBuffer(EGLConfig config, int width, int height) const;
  // Destroys a buffer, first leaving it when it is bound; when the program's context drew
  // there, the program has none current any more.
  void DestroyBuffer(EGLSurface surface);

  std::unique_ptr<egl::Display> display;
  bool tried = false;
  // The pixel formats (the configs for pbuffers, number 1 first: see egl::ListConfigs),
  // contexts, the binding and the program's current context. A release leaves EGL's binding
  // as it is until another context is made current or the context goes: SwapBuffers has
  // flushed the frame, and binding the same pair again every frame would cost as much as
  // drawing a simple one.
  egl::Driver driver{"headless"};
};

}  // namespace plat::headless
