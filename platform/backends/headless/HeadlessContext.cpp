// What the headless backend gives the books' GL forwards: the EGL driver, a window's pbuffer
// as what it draws on, a new pbuffer for another pixel format, and each presented frame
// counted. A window's pixel formats are the EGL configs for pbuffers, number 1 the one its
// pbuffer starts with.
#include "HeadlessGL.h"
#include "HeadlessWindow.h"
#include "platform/headless/HeadlessBackend.h"

namespace plat::headless {

core::GLDriver& HeadlessBackend::GL() { return gl_->driver; }

core::GLSurface HeadlessBackend::SurfaceOf(core::WindowRecord& record) {
  const auto& window = static_cast<const HeadlessWindow&>(record);
  return core::GLSurface{window.dc, window.pixelFormat, reinterpret_cast<std::uintptr_t>(window.surface)};
}

// A frame counts when the program's context drew it into the window's own buffer.
void HeadlessBackend::Presented(core::WindowRecord& record) {
  auto& window = static_cast<HeadlessWindow&>(record);
  if (gl_->driver.DrawsOn(window.surface)) CountFrame(window);
}

bool HeadlessBackend::TakePixelFormat(core::WindowRecord& window, int format) {
  return static_cast<HeadlessWindow&>(window).TakeFormat(*gl_, format);
}

int HeadlessBackend::ScreenResolution() { return 96; }

TRect HeadlessBackend::ScreenWorkArea() { return TRect{0, 0, 1024, 768}; }

}  // namespace plat::headless
