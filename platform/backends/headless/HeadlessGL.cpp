// The headless backend's EGL: the off-screen display and its config, opened when first
// needed, the pbuffers that are the windows' OpenGL buffers, and why there is no OpenGL.
#include "HeadlessGL.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "EglConfig.h"
#include "EglError.h"
#include "platform/Exceptions.h"

namespace plat::headless {

HeadlessGL::HeadlessGL() {
  driver.OpenWhenNeeded([this] { return Ready(); });
  driver.DrawIntoPbuffers();
}

bool HeadlessGL::Ready() {
  if (tried) return display != nullptr;
  tried = true;
  try {
    display = egl::Display::OpenOffscreen();
  } catch (const Exception& error) {
    driver.SetMissing(std::string("no EGL display: ") + error.what());
    return false;
  }
  std::vector<EGLConfig> formats = egl::ListConfigs(display->Handle(), EGL_PBUFFER_BIT);
  if (formats.empty()) {
    driver.SetMissing("no EGL config with 8-bit red, green and blue for OpenGL pbuffers on " + display->Description());
    display.reset();
    return false;
  }
  driver.Open(display->Handle());
  driver.SetFormats(std::move(formats));
  return true;
}

EGLSurface HeadlessGL::MakeBuffer(EGLConfig config, int width, int height) const {
  const EGLint size[] = {EGL_WIDTH, std::max(width, 1), EGL_HEIGHT, std::max(height, 1), EGL_NONE};
  return eglCreatePbufferSurface(display->Handle(), config, size);
}

void HeadlessGL::DestroyBuffer(EGLSurface surface) {
  if (driver.DrawsOn(surface)) driver.SetCurrent(0, 0);
  driver.DestroySurface(surface);
}

}  // namespace plat::headless
