// What works on one window of the headless backend: its pbuffer made, followed through size
// and format changes and destroyed, and its pixels read for the capture.
#include "HeadlessWindow.h"

#include <string>
#include <utility>

#include "EglConfig.h"
#include "EglError.h"
#include "HeadlessGL.h"
#include "platform/OpenGL.h"

namespace plat::headless {

void HeadlessWindow::MakeBuffer(HeadlessGL& gl, const WindowParams& params) {
  if ((params.classStyle & CS_OWNDC) == 0 || !gl.Ready()) return;
  config = gl.driver.Config(1);
  surface = gl.MakeBuffer(config, params.width, params.height);
  surfaceWidth = params.width;
  surfaceHeight = params.height;
}

void HeadlessWindow::FollowSize(HeadlessGL& gl) {
  if (surface == EGL_NO_SURFACE || (width == surfaceWidth && height == surfaceHeight)) return;
  const EGLSurface replaced = surface;
  const bool current = gl.driver.Bound().draw == replaced;
  const EGLContext context = gl.driver.Bound().context;
  surface = gl.MakeBuffer(config, width, height);
  surfaceWidth = width;
  surfaceHeight = height;
  if (current && surface != EGL_NO_SURFACE) gl.driver.Bind(surface, surface, context);
  gl.DestroyBuffer(replaced);
  frameUnsaved = false;
}

bool HeadlessWindow::TakeFormat(HeadlessGL& gl, int format) {
  if (surface == EGL_NO_SURFACE) {
    return format == 1 || gl.driver.Fail("the window has no OpenGL buffer: " + gl.driver.Missing(), false);
  }
  const EGLConfig wanted = gl.driver.Config(format);
  if (wanted == nullptr) return gl.driver.Fail("no pixel format " + std::to_string(format), false);
  if (wanted == config) return true;
  const EGLSurface buffer = gl.MakeBuffer(wanted, surfaceWidth, surfaceHeight);
  if (buffer == EGL_NO_SURFACE) return gl.driver.Fail(egl::Failure("eglCreatePbufferSurface"), false);
  gl.DestroyBuffer(std::exchange(surface, buffer));
  config = wanted;
  return true;
}

void HeadlessWindow::DestroyBuffer(HeadlessGL& gl) {
  if (surface != EGL_NO_SURFACE) gl.DestroyBuffer(surface);
  surface = EGL_NO_SURFACE;
}

std::vector<std::uint8_t> HeadlessWindow::ReadBuffer(HeadlessGL& gl) const {
  const EGLDisplay display = gl.display->Handle();
  const EGLContext reader = egl::CreateDesktopContext(display, config);
  if (reader == EGL_NO_CONTEXT) return {};
  const egl::Driver::Binding previous = gl.driver.Bound();
  std::vector<std::uint8_t> rows;
  if (gl.driver.Bind(surface, surface, reader)) {
    rows.resize(static_cast<std::size_t>(surfaceWidth) * static_cast<std::size_t>(surfaceHeight) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, surfaceWidth, surfaceHeight, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  }
  gl.driver.Bind(previous);
  eglDestroyContext(display, reader);
  return rows;
}

}  // namespace plat::headless
