// The headless backend's private state: what it keeps for one window besides the core's
// record, and its EGL display, config and contexts, opened when the first window with its
// own device context needs them.
#pragma once

#include <EGL/egl.h>

#include <memory>
#include <string>
#include <vector>

#include "EglDisplay.h"
#include "bookkeeping/ContextBook.h"
#include "platform/headless/HeadlessBackend.h"

namespace plat::headless {

struct HeadlessWindow : core::WindowRecord {
  // The window's OpenGL buffer (CS_OWNDC windows, once EGL works), of the size given, and
  // the config it was made with: pixel format 1's until another is set.
  EGLSurface surface = EGL_NO_SURFACE;
  EGLConfig config = nullptr;
  int surfaceWidth = 0;
  int surfaceHeight = 0;
  // Its place among the windows in the order of their first frames (1 for the first), which
  // names its capture; 0 before its first frame.
  int presentedAs = 0;
  // The buffer holds a presented frame that is not saved yet.
  bool frameUnsaved = false;
};

struct HeadlessGL {
  // Opens the display and lists the configs on the first call; false, with `failure`
  // saying why, when EGL cannot be had. Tried once.
  bool Ready();
  // The config of pixel format `format` (from 1); nullptr for a number there is not.
  [[nodiscard]] EGLConfig Config(int format) const;
  // Whether a pixel format has multisampling.
  [[nodiscard]] bool Multisampled() const;
  // A pbuffer of `config` and `width` by `height` (at least 1 by 1); EGL_NO_SURFACE when refused.
  [[nodiscard]] EGLSurface MakeBuffer(EGLConfig config, int width, int height) const;
  // Destroys a buffer, first leaving it when it is current.
  void DestroyBuffer(EGLSurface surface);
  // Makes the pair current through EGL and keeps what is bound. Every binding of the backend
  // goes through here, so its checks read `bound` instead of asking EGL, which through glvnd
  // is a system call each time (four a frame).
  bool Bind(EGLSurface draw, EGLSurface read, EGLContext context);

  struct Binding {
    EGLSurface draw = EGL_NO_SURFACE;
    EGLSurface read = EGL_NO_SURFACE;
    EGLContext context = EGL_NO_CONTEXT;
  };

  std::unique_ptr<egl::Display> display;
  // The pixel formats, number 1 first: see egl::ListConfigs.
  std::vector<EGLConfig> formats;
  std::string failure;  // why there is no OpenGL, once known
  bool tried = false;
  bool failureReported = false;
  core::ContextBook<EGLContext> contexts;
  // What EGL has bound on the backend's thread.
  Binding bound;
  // The program released its context; EGL may still hold it bound (see wglMakeCurrent).
  bool released = true;
};

}  // namespace plat::headless
