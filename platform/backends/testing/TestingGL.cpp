// The testing backend's OpenGL: pixel formats granted within the display's limits, contexts
// recorded with their version, profile and flags, the program's current context, entry
// points that a test defines, and the reason of the last refusal.
#include "platform/testing/TestingGL.h"

#include <algorithm>
#include <cstdio>
#include <string>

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

const GLFormat* TestingGL::Format(int format) const {
  if (format < 1 || format > static_cast<int>(formats_.size())) return nullptr;
  return &formats_[static_cast<std::size_t>(format - 1)];
}

std::string TestingGL::Extensions() const {
  std::string names;
  if (limits_.pixelFormatARB) names += "WGL_ARB_pixel_format WGL_ARB_multisample WGL_ARB_framebuffer_sRGB ";
  if (limits_.createContextARB) names += "WGL_ARB_create_context WGL_ARB_create_context_profile ";
  if (limits_.swapControl) names += "WGL_EXT_swap_control ";
  if (limits_.swapControlTear) names += "WGL_EXT_swap_control_tear ";
  if (!names.empty()) names.pop_back();
  return names;
}

std::optional<GLFormat> TestingGL::Grant(const int* attributes) {
  GLFormat granted;
  PixelFormatDescriptor& d = granted.descriptor;
  d.nSize = sizeof(PixelFormatDescriptor);
  d.nVersion = 1;
  d.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
  d.iPixelType = PFD_TYPE_RGBA;
  for (const int* a = attributes; a != nullptr && a[0] != 0; a += 2) {
    if (!GrantAttribute(granted, a[0], a[1])) return std::nullopt;
  }
  return granted;
}

bool TestingGL::GrantAttribute(GLFormat& granted, int name, int value) {
  PixelFormatDescriptor& d = granted.descriptor;
  const auto bits = static_cast<std::uint8_t>(value);
  switch (name) {
    case WGL_DRAW_TO_WINDOW_ARB:
    case WGL_SUPPORT_OPENGL_ARB:
    case WGL_PIXEL_TYPE_ARB:
    case WGL_ACCELERATION_ARB:
    case WGL_SAMPLE_BUFFERS_ARB:
      return true;
    case WGL_DOUBLE_BUFFER_ARB:
      if (value != 0) d.dwFlags |= PFD_DOUBLEBUFFER;
      return true;
    case WGL_COLOR_BITS_ARB:
      d.cColorBits = std::max<std::uint8_t>(bits, 24);
      return true;
    case WGL_ALPHA_BITS_ARB:
      d.cAlphaBits = bits;
      return true;
    case WGL_DEPTH_BITS_ARB:
      d.cDepthBits = bits;
      return true;
    case WGL_STENCIL_BITS_ARB:
      d.cStencilBits = bits;
      return value <= limits_.maxStencilBits || Refused("no stencil buffer of " + Num(bits) + " bits");
    case WGL_SAMPLES_ARB:
      granted.samples = value;
      return value <= limits_.maxSamples || Refused("no format with " + Num(bits) + " samples");
    case WGL_FRAMEBUFFER_SRGB_CAPABLE_ARB:
      granted.srgb = value != 0;
      return value == 0 || limits_.srgb || Refused("no sRGB-capable format");
    default:
      return Refused("unknown attribute " + Num(static_cast<unsigned>(name)));
  }
}

int TestingGL::FormatNumber(const GLFormat& format) {
  const auto same = [&](const GLFormat& f) {
    return f.descriptor == format.descriptor && f.samples == format.samples && f.srgb == format.srgb;
  };
  const auto it = std::find_if(formats_.begin(), formats_.end(), same);
  if (it != formats_.end()) return static_cast<int>(it - formats_.begin()) + 1;
  formats_.push_back(format);
  return static_cast<int>(formats_.size());
}

bool TestingGL::ChooseByAttributes(bool onAWindow, const int* attributes, std::span<int> formats, unsigned& count) {
  lastFormatRequest_ = Copy(attributes);
  count = 0;
  bool known = onAWindow && limits_.pixelFormatARB;
  std::optional<GLFormat> granted;
  if (known) {
    granted = Grant(attributes);
    // A request that the limits refuse meets no format; a name that is not known fails.
    known = granted.has_value() || LastError().rfind("unknown attribute", 0) != 0;
  }
  if (granted && !formats.empty()) {
    formats[0] = FormatNumber(*granted);
    count = 1;
  }
  return known;
}

bool TestingGL::FormatAttributes(int format, std::span<const int> attributes, std::span<int> values) const {
  const GLFormat* f = Format(format);
  if (!limits_.pixelFormatARB || values.size() < attributes.size()) return false;
  for (std::size_t i = 0; i < attributes.size(); ++i) {
    if (attributes[i] == WGL_NUMBER_PIXEL_FORMATS_ARB) {
      values[i] = static_cast<int>(formats_.size());
      continue;
    }
    if (f == nullptr) return false;
    const PixelFormatDescriptor& d = f->descriptor;
    switch (attributes[i]) {
      case WGL_DOUBLE_BUFFER_ARB:
        values[i] = (d.dwFlags & PFD_DOUBLEBUFFER) != 0 ? 1 : 0;
        break;
      case WGL_COLOR_BITS_ARB:
        values[i] = d.cColorBits;
        break;
      case WGL_ALPHA_BITS_ARB:
        values[i] = d.cAlphaBits;
        break;
      case WGL_DEPTH_BITS_ARB:
        values[i] = d.cDepthBits;
        break;
      case WGL_STENCIL_BITS_ARB:
        values[i] = d.cStencilBits;
        break;
      case WGL_SAMPLE_BUFFERS_ARB:
        values[i] = f->samples > 0 ? 1 : 0;
        break;
      case WGL_SAMPLES_ARB:
        values[i] = f->samples;
        break;
      case WGL_FRAMEBUFFER_SRGB_CAPABLE_ARB:
        values[i] = f->srgb ? 1 : 0;
        break;
      default:
        return false;
    }
  }
  return true;
}

HGLRC TestingGL::CreateContext(HDC dc) {
  // A context made without attributes is the newest compatibility profile, as Mesa's are.
  return contexts_.Add(GLContext{.dc = dc, .version = limits_.maxCompatibilityVersion});
}

HGLRC TestingGL::CreateContext(HDC dc, int pixelFormat, HGLRC share, const int* attributes, bool refused) {
  lastContextRequest_ = Copy(attributes);
  GLContext made{.dc = dc, .version = 10, .share = share};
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

bool TestingGL::MakeCurrent(HDC dc, HGLRC context, bool refused) {
  SetCurrent(0, 0);
  if (context == 0) return true;
  // A failed call leaves the thread without a current context, as WGL does.
  if (refused || contexts_.Find(context) == nullptr) return false;
  SetCurrent(context, dc);
  return true;
}

GLProc TestingGL::ProcAddress(const char* name) const {
  const auto it = procs_.find(name);
  return current_ != 0 && it != procs_.end() ? it->second : nullptr;
}

}  // namespace plat::testing
