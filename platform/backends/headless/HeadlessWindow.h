// One window of the headless backend: the core's record and its OpenGL buffer, a pbuffer of
// its client size made with the config of its pixel format, and what its capture needs.
#pragma once

#include <EGL/egl.h>

#include <cstdint>
#include <vector>

#include "bookkeeping/WindowBook.h"
#include "platform/Backend.h"

namespace plat::headless {

struct HeadlessGL;

struct HeadlessWindow : core::WindowRecord {
  // A window with its own device context (CS_OWNDC) gets its buffer, of pixel format 1's
  // config, once EGL works; without EGL the window still exists and its context fails later,
  // saying why.
  void MakeBuffer(HeadlessGL& gl, const WindowParams& params);
  // A pbuffer keeps its size, so at a new client size the window gets a new one; a context
  // drawing into the old one moves over with it, and the frame it held is gone.
  void FollowSize(HeadlessGL& gl);
  // The buffer made again with the config of `format`; false, with the reason kept in the
  // driver, when there is no such format or no buffer. No context can be drawing into the
  // old buffer yet: the format is set before any is made.
  bool TakeFormat(HeadlessGL& gl, int format);
  void DestroyBuffer(HeadlessGL& gl);
  // The buffer's pixels, bottom row first, read with a context of its own since the
  // program's may be gone; empty when none can read them.
  [[nodiscard]] std::vector<std::uint8_t> ReadBuffer(HeadlessGL& gl) const;
  [[nodiscard]] bool HasBuffer() const { return surface != EGL_NO_SURFACE; }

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

}  // namespace plat::headless
