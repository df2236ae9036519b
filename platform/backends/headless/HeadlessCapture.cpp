// Saving the last presented frame when its window goes (OGL_HEADLESS_CAPTURE): read from the
// window's pbuffer with a context of the backend's own, since the program's context is
// usually gone by then.
#include <GL/gl.h>

#include <vector>

#include "EglConfig.h"
#include "EglError.h"
#include "HeadlessGL.h"
#include "platform/Diagnostics.h"
#include "platform/Exceptions.h"
#include "platform/PngFile.h"

namespace plat::headless {
namespace {

// The buffer's pixels, bottom row first; empty when no context can read it.
std::vector<std::uint8_t> ReadBuffer(HeadlessGL& gl, const HeadlessWindow& window) {
  const EGLDisplay display = gl.display->Handle();
  const EGLContext reader = egl::CreateDesktopContext(display, window.config);
  if (reader == EGL_NO_CONTEXT) return {};
  const HeadlessGL::Binding previous = gl.bound;
  std::vector<std::uint8_t> rows;
  if (gl.Bind(window.surface, window.surface, reader)) {
    rows.resize(static_cast<std::size_t>(window.surfaceWidth) * static_cast<std::size_t>(window.surfaceHeight) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, window.surfaceWidth, window.surfaceHeight, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  }
  gl.Bind(previous.draw, previous.read, previous.context);
  eglDestroyContext(display, reader);
  return rows;
}

}  // namespace

void HeadlessBackend::SaveLastFrame(HeadlessWindow& window) {
  if (options_.capturePath.empty() || lastFrameSaved_ || window.handle != lastPresented_) return;
  lastFrameSaved_ = true;
  const std::vector<std::uint8_t> rows = ReadBuffer(*gl_, window);
  if (rows.empty()) {
    WriteDiagnostic("OGL_HEADLESS_CAPTURE: cannot read the last frame: " + egl::Failure("eglMakeCurrent"));
    return;
  }
  try {
    SavePngFile(TRgbaImage::FromBottomUp(window.surfaceWidth, window.surfaceHeight, rows), options_.capturePath);
  } catch (const Exception& error) {
    WriteDiagnostic(std::string("OGL_HEADLESS_CAPTURE: ") + error.what());
  }
}

}  // namespace plat::headless
