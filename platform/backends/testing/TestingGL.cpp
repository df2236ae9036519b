// The testing backend's OpenGL: pixel formats granted within the display's limits, contexts
// recorded with their version, profile and flags, the program's current context, swap
// intervals, entry points that a test defines, and the reason of the last refusal.
#include "platform/testing/TestingGL.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/testing/TestingSystem.h"

namespace plat::testing {
namespace {

std::string Num(std::uintmax_t value) { return std::to_string(value); }

std::vector<int> Copy(const int* attributes) {
  std::vector<int> out;
  for (const int* a = attributes; a != nullptr && a[0] != 0; a += 2) out.insert(out.end(), {a[0], a[1]});
  return out;
}

std::string Version(int version) { return std::to_string(version / 10) + "." + std::to_string(version % 10); }

}  // namespace

int TestingGL::DescribeFormat(const core::GLSurface* surface, int format, unsigned size,
                              PixelFormatDescriptor* descriptor) {
  if (surface == nullptr) return 0;
  if (descriptor == nullptr) return FormatCount();
  if (Format(format) == nullptr || size < sizeof(PixelFormatDescriptor)) return 0;
  *descriptor = Format(format)->descriptor;
  return FormatCount();
}

int TestingGL::ChooseFormat(const core::GLSurface* /*surface*/, const PixelFormatDescriptor* wanted) {
  if (wanted != nullptr) lastChosen_ = *wanted;
  return failures_.choosePixelFormat ? 0 : 1;
}

std::string TestingGL::Extensions(const core::GLSurface* surface) {
  if (surface == nullptr) return {};
  std::string names;
  if (limits_.pixelFormatARB) names += "WGL_ARB_pixel_format WGL_ARB_multisample WGL_ARB_framebuffer_sRGB ";
  if (limits_.createContextARB) names += "WGL_ARB_create_context WGL_ARB_create_context_profile ";
  if (limits_.swapControl) names += "WGL_EXT_swap_control ";
  if (limits_.swapControlTear) names += "WGL_EXT_swap_control_tear ";
  if (!names.empty()) names.pop_back();
  return names;
}

bool TestingGL::ChooseFormats(const core::GLSurface* surface, const int* attributes, std::span<int> formats,
                              unsigned& count) {
  lastFormatRequest_ = Copy(attributes);
  count = 0;
  bool known = surface != nullptr && limits_.pixelFormatARB;
  std::optional<GLFormat> granted;
  if (known) {
    std::string refusal;
    granted = TestingFormats::Grant(limits_, attributes, refusal);
    if (!granted) Fail(std::move(refusal), false);
    // A request that the limits refuse meets no format; a name that is not known fails.
    known = granted.has_value() || LastError().rfind("unknown attribute", 0) != 0;
  }
  if (granted && !formats.empty()) {
    formats[0] = formats_.Number(*granted);
    count = 1;
  }
  return known;
}

bool TestingGL::FormatAttributes(const core::GLSurface* surface, int format, std::span<const int> attributes,
                                 std::span<int> values) {
  return surface != nullptr && limits_.pixelFormatARB && formats_.Attributes(format, attributes, values);
}

HGLRC TestingGL::CreateContext(const core::GLSurface* surface) {
  if (failures_.createContext || surface == nullptr) return 0;
  // A context made without attributes is the newest compatibility profile, as Mesa's are.
  return contexts_.Add(GLContext{.dc = surface->dc, .version = limits_.maxCompatibilityVersion});
}

HGLRC TestingGL::CreateContext(const core::GLSurface* surface, HGLRC share, const int* attributes) {
  lastContextRequest_ = Copy(attributes);
  const bool refused = surface == nullptr || failures_.createContext;
  const int pixelFormat = surface != nullptr ? surface->pixelFormat : 0;
  GLContext made{.dc = surface != nullptr ? surface->dc : 0, .version = 10, .share = share};
  int major = 1;
  int minor = 0;
  for (const int* a = attributes; a != nullptr && a[0] != 0; a += 2) {
    if (a[0] == WGL_CONTEXT_MAJOR_VERSION_ARB) major = a[1];
    if (a[0] == WGL_CONTEXT_MINOR_VERSION_ARB) minor = a[1];
    if (a[0] == WGL_CONTEXT_PROFILE_MASK_ARB) made.core = (a[1] & WGL_CONTEXT_CORE_PROFILE_BIT_ARB) != 0;
    if (a[0] == WGL_CONTEXT_FLAGS_ARB) made.debug = (a[1] & WGL_CONTEXT_DEBUG_BIT_ARB) != 0;
  }
  const int asked = major * 10 + minor;
  const int limit = made.core ? limits_.maxCoreVersion : limits_.maxCompatibilityVersion;
  if (refused || !limits_.createContextARB) return Fail("", HGLRC{0});
  if (pixelFormat == 0) return Fail("the window has no pixel format", HGLRC{0});
  if (share != 0 && contexts_.Find(share) == nullptr)
    return Fail("no context " + Num(share) + " to share with", HGLRC{0});
  if (asked > limit) {
    return Fail("the " + std::string(made.core ? "core" : "compatibility") + " profile goes up to " + Version(limit),
                HGLRC{0});
  }
  if (made.debug && !limits_.debug) return Fail("no debug contexts", HGLRC{0});
  // A context gives the newest version of its profile, at least what was asked.
  made.version = std::max(asked, limit);
  return contexts_.Add(made);
}

bool TestingGL::DeleteContext(HGLRC context) {
  if (context == current_) SetCurrent(0, 0);
  return contexts_.Remove(context);
}

bool TestingGL::MakeCurrent(const core::GLSurface* surface, HGLRC context) {
  SetCurrent(0, 0);
  if (context == 0) return true;
  // A failed call leaves the thread without a current context, as WGL does.
  if (surface == nullptr || failures_.makeCurrent || contexts_.Find(context) == nullptr) return false;
  SetCurrent(context, surface->dc);
  return true;
}

bool TestingGL::SetSwapInterval(const core::GLSurface* current, int interval) {
  const bool allowed = interval >= 0 || (interval == -1 && limits_.swapControlTear);
  if (current == nullptr || !limits_.swapControl || !allowed) {
    return Fail("no swap interval " + std::to_string(interval), false);
  }
  swapIntervals_[current->dc] = interval;
  return true;
}

int TestingGL::SwapInterval(const core::GLSurface* current) {
  return current == nullptr ? 0 : SwapIntervalOf(current->dc);
}

int TestingGL::SwapIntervalOf(HDC dc) const {
  const auto it = swapIntervals_.find(dc);
  return it == swapIntervals_.end() ? 1 : it->second;
}

GLProc TestingGL::ProcAddress(const char* name) {
  const auto it = procs_.find(name);
  return current_ != 0 && it != procs_.end() ? it->second : nullptr;
}

}  // namespace plat::testing
