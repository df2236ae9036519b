// Opening EGL displays: through eglGetPlatformDisplayEXT, which every EGL with the platform
// extensions has (EGL 1.5's eglGetPlatformDisplay takes other attribute types), and the
// off-screen choice of surfaceless platform first, then devices.
#include "EglDisplay.h"

#include <EGL/eglext.h>

#include <vector>

#include "EglError.h"
#include "platform/Exceptions.h"

namespace plat::egl {
namespace {

// EGL's extension strings are names separated by single spaces.
bool ListHas(const char* list, std::string_view name) {
  // EGL returns null for the client list when it has no client extensions to report, which counts
  // as not having the name.
  if (list == nullptr) return false;
  const std::string_view all(list);
  // A hit counts only as a whole name. Looking for "EGL_EXT_platform" in "EGL_EXT_platform_base
  // EGL_EXT_platform", the hit at 0 is followed by '_' and passed over, and the one at 22 ends the
  // list and counts.
  for (std::size_t at = all.find(name); at != std::string_view::npos; at = all.find(name, at + 1)) {
    const bool starts = at == 0 || all[at - 1] == ' ';
    const std::size_t end = at + name.size();
    if (starts && (end == all.size() || all[end] == ' ')) return true;
  }
  return false;
}

// The caller must name the pointer type that belongs to `name`, as the cast checks nothing. A
// non-null result does not prove that EGL supports the function, which is why OpenFirstDevice
// looks at the extension names first.
template <class Function>
Function Extension(const char* name) {
  return reinterpret_cast<Function>(eglGetProcAddress(name));
}

std::unique_ptr<Display> OpenFirstDevice() {
  if (!HasClientExtension("EGL_EXT_device_enumeration") || !HasClientExtension("EGL_EXT_platform_device")) {
    throw Exception("EGL has no device platform (EGL_EXT_platform_device)");
  }
  const auto queryDevices = Extension<PFNEGLQUERYDEVICESEXTPROC>("eglQueryDevicesEXT");
  EGLint count = 0;
  if (queryDevices == nullptr || queryDevices(0, nullptr, &count) == EGL_FALSE || count == 0) {
    throw Exception("EGL lists no device");
  }
  std::vector<EGLDeviceEXT> devices(static_cast<std::size_t>(count));
  queryDevices(count, devices.data(), &count);
  std::string reasons;
  // Devices are tried in EGL's order and the first that initialises is returned. Each failure is
  // kept, so with two bad devices the message reads "device 0: ...; device 1: ...".
  for (EGLint i = 0; i < count; ++i) {
    try {
      return std::make_unique<Display>(EGL_PLATFORM_DEVICE_EXT, devices[static_cast<std::size_t>(i)],
                                       "device " + std::to_string(i));
    } catch (const Exception& error) {
      reasons += (reasons.empty() ? "" : "; ") + std::string(error.what());
    }
  }
  throw Exception(reasons);
}

}  // namespace

bool HasClientExtension(std::string_view name) { return ListHas(eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS), name); }

Display::Display(EGLenum platform, void* nativeDisplay, std::string_view platformName) {
  const auto getPlatformDisplay = Extension<PFNEGLGETPLATFORMDISPLAYEXTPROC>("eglGetPlatformDisplayEXT");
  if (getPlatformDisplay == nullptr) throw Exception("EGL has no platform displays (EGL_EXT_platform_base)");
  display_ = getPlatformDisplay(platform, nativeDisplay, nullptr);
  // Failure reads EGL's last error, so it has to run before any other EGL call.
  if (display_ == EGL_NO_DISPLAY) throw Exception(std::string(platformName) + ": " + Failure("eglGetPlatformDisplay"));
  EGLint major = 0;
  EGLint minor = 0;
  if (eglInitialize(display_, &major, &minor) == EGL_FALSE) {
    throw Exception(std::string(platformName) + ": " + Failure("eglInitialize"));
  }
  // The vendor can be asked only once the display is initialised.
  const char* vendor = eglQueryString(display_, EGL_VENDOR);
  description_ = std::string(platformName) + ", " + (vendor != nullptr ? vendor : "unknown vendor") + ", EGL " +
                 std::to_string(major) + "." + std::to_string(minor);
}

Display::~Display() {
  // EGL puts off destroying a context or surface that is still current, so the calling thread lets
  // go of its own before the display is terminated.
  eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  eglTerminate(display_);
}

std::unique_ptr<Display> Display::OpenOffscreen() {
  OpenEgl();
  std::string surfaceless = "EGL has no surfaceless platform (EGL_MESA_platform_surfaceless)";
  if (HasClientExtension("EGL_MESA_platform_surfaceless")) {
    try {
      return std::make_unique<Display>(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, "surfaceless");
    } catch (const Exception& error) {
      surfaceless = error.what();
    }
  }
  try {
    return OpenFirstDevice();
  } catch (const Exception& error) {
    throw Exception(surfaceless + "; " + error.what());
  }
}

}  // namespace plat::egl
