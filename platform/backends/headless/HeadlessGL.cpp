// The headless backend's EGL: the off-screen display and its config, opened when first
// needed, and the pbuffers that are the windows' OpenGL buffers.
#include "HeadlessGL.h"

#include <algorithm>

#include "EglConfig.h"
#include "EglError.h"
#include "platform/Exceptions.h"

namespace plat::headless {

bool HeadlessGL::Ready() {
  if (tried) return display != nullptr;
  tried = true;
  try {
    display = egl::Display::OpenOffscreen();
  } catch (const Exception& error) {
    failure = std::string("no EGL display: ") + error.what();
    return false;
  }
  formats = egl::ListConfigs(display->Handle(), EGL_PBUFFER_BIT);
  driver.Open(display->Handle());
  if (formats.empty()) {
    failure = "no EGL config with 8-bit red, green and blue for OpenGL pbuffers on " + display->Description();
    display.reset();
    return false;
  }
  return true;
}

EGLConfig HeadlessGL::Config(int format) const {
  return format >= 1 && static_cast<std::size_t>(format) <= formats.size()
             ? formats[static_cast<std::size_t>(format - 1)]
             : nullptr;
}

// The formats are ordered by samples: the last has the most.
bool HeadlessGL::Multisampled() const {
  return !formats.empty() && egl::DescribeConfig(display->Handle(), formats.back()).samples > 0;
}

EGLSurface HeadlessGL::MakeBuffer(EGLConfig config, int width, int height) const {
  const EGLint size[] = {EGL_WIDTH, std::max(width, 1), EGL_HEIGHT, std::max(height, 1), EGL_NONE};
  return eglCreatePbufferSurface(display->Handle(), config, size);
}

}  // namespace plat::headless
