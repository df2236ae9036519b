// Saving the last presented frame of each window when the loop ends or the window goes
// (OGL_HEADLESS_CAPTURE), one file per window: read from the window's pbuffer with a context
// of the backend's own, since the program's context may be gone by then.
#include <vector>

#include "EglConfig.h"
#include "EglError.h"
#include "HeadlessGL.h"
#include "platform/Exceptions.h"
#include "platform/OpenGL.h"
#include "platform/PngFile.h"

namespace plat::headless {
namespace {

// The buffer's pixels, bottom row first; empty when no context can read it.
std::vector<std::uint8_t> ReadBuffer(HeadlessGL& gl, const HeadlessWindow& window) {
  const EGLDisplay display = gl.display->Handle();
  const EGLContext reader = egl::CreateDesktopContext(display, window.config);
  if (reader == EGL_NO_CONTEXT) return {};
  const egl::Driver::Binding previous = gl.driver.Bound();
  std::vector<std::uint8_t> rows;
  if (gl.driver.Bind(window.surface, window.surface, reader)) {
    rows.resize(static_cast<std::size_t>(window.surfaceWidth) * static_cast<std::size_t>(window.surfaceHeight) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, window.surfaceWidth, window.surfaceHeight, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  }
  gl.driver.Bind(previous);
  eglDestroyContext(display, reader);
  return rows;
}

// Where the extension of the file's name begins (its last dot, unless that begins the name),
// else the end.
std::size_t ExtensionAt(const std::string& path) {
  const std::size_t name = path.find_last_of('/') + 1;  // npos + 1 is 0: no folder
  const std::size_t dot = path.find_last_of('.');
  return dot != std::string::npos && dot > name ? dot : path.size();
}

}  // namespace

void HeadlessBackend::SaveLastFrame(HeadlessWindow& window) {
  if (options_.capturePath.empty() || !window.frameUnsaved) return;
  window.frameUnsaved = false;
  const std::vector<std::uint8_t> rows = ReadBuffer(*gl_, window);
  if (rows.empty())
    throw Exception("OGL_HEADLESS_CAPTURE: cannot read the last frame: " + egl::Failure("eglMakeCurrent"));
  try {
    SavePngFile(TRgbaImage::FromBottomUp(window.surfaceWidth, window.surfaceHeight, rows), CapturePathOf(window));
  } catch (const Exception& error) {
    throw Exception(std::string("OGL_HEADLESS_CAPTURE: ") + error.what());
  }
}

void HeadlessBackend::SaveLastFrames() {
  if (options_.capturePath.empty()) return;
  if (windowsPresented_ == 0) {
    throw Exception("OGL_HEADLESS_CAPTURE: no frame was presented, " + options_.capturePath + " is not written");
  }
  for (core::WindowRecord* window : Windows().InCreationOrder()) SaveLastFrame(static_cast<HeadlessWindow&>(*window));
}

// The first window keeps the path as given, so that a program with one view writes exactly
// the file that was asked for.
std::string HeadlessBackend::CapturePathOf(const HeadlessWindow& window) const {
  const std::string& path = options_.capturePath;
  if (window.presentedAs <= 1) return path;
  const std::size_t at = ExtensionAt(path);
  return path.substr(0, at) + "-" + std::to_string(window.presentedAs) + path.substr(at);
}

}  // namespace plat::headless
