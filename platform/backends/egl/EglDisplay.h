// An initialised EGL display, for the backends that draw through EGL: opened on a platform
// that the caller names (Wayland will give its wl_display), or off-screen on Mesa's
// surfaceless platform or an EGL device, and terminated when it goes.
#pragma once

#include <EGL/egl.h>

#include <memory>
#include <string>
#include <string_view>

#include "EglEntries.h"

namespace plat::egl {

class Display {
 public:
  // Initialises EGL on `platform` (EGL_PLATFORM_SURFACELESS_MESA, ...) for `nativeDisplay`;
  // raises Exception naming the platform and EGL's error when that fails.
  Display(EGLenum platform, void* nativeDisplay, std::string_view platformName);
  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  // Mesa's surfaceless platform, else the first EGL device that initialises; raises
  // Exception with the reason of each when neither does.
  static std::unique_ptr<Display> OpenOffscreen();

  [[nodiscard]] EGLDisplay Handle() const { return display_; }
  // The platform and the implementation, as "surfaceless, Mesa Project, EGL 1.5".
  [[nodiscard]] const std::string& Description() const { return description_; }

 private:
  EGLDisplay display_ = EGL_NO_DISPLAY;
  std::string description_;
};

// Whether the client extensions of this EGL (those of EGL_NO_DISPLAY) include `name`.
[[nodiscard]] bool HasClientExtension(std::string_view name);

}  // namespace plat::egl
