// The testing backend's attribute-list operations: pixel formats granted within the
// display's limits, contexts recorded with their version, profile and flags, the swap
// interval, entry points that a test defines, and the reason of the last refusal.
#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/testing/CallLog.h"
#include "platform/testing/TestingBackend.h"

namespace plat::testing {
namespace {

template <class MakeEntry>
void Log(MakeEntry&& make) {
  if (CallLog::Instance().Recording()) CallLog::Instance().Add(make());
}

std::string Num(std::uintmax_t value) { return std::to_string(value); }

// "{0x2042=4, 0x2014=24}": an attribute list as the log shows it.
std::string Attributes(const int* attributes) {
  std::string out = "{";
  for (const int* a = attributes; a != nullptr && a[0] != 0; a += 2) {
    char name[16];
    std::snprintf(name, sizeof name, "0x%04X", static_cast<unsigned>(a[0]));
    out += (out.size() > 1 ? ", " : "") + std::string(name) + "=" + std::to_string(a[1]);
  }
  return out + "}";
}

std::vector<int> Copy(const int* attributes) {
  std::vector<int> out;
  for (const int* a = attributes; a != nullptr && a[0] != 0; a += 2) out.insert(out.end(), {a[0], a[1]});
  return out;
}

std::string Version(int version) { return std::to_string(version / 10) + "." + std::to_string(version % 10); }

}  // namespace

const GLFormat* TestingBackend::Format(int format) const {
  if (format < 1 || format > static_cast<int>(formats_.size())) return nullptr;
  return &formats_[static_cast<std::size_t>(format - 1)];
}

const GLContext* TestingBackend::Context(HGLRC context) const {
  const auto it = contexts_.find(context);
  return it == contexts_.end() ? nullptr : &it->second;
}

int TestingBackend::SwapInterval(HWND window) const {
  const NativeWindow* w = Find(window);
  return w == nullptr ? 0 : w->swapInterval;
}

bool TestingBackend::Refuse(std::string reason) {
  lastError_ = std::move(reason);
  return false;
}

std::string TestingBackend::wglGetExtensionsStringARB(HDC dc) {
  std::string names;
  if (FindByDC(dc) != nullptr) {
    if (limits_.pixelFormatARB) names += "WGL_ARB_pixel_format WGL_ARB_multisample WGL_ARB_framebuffer_sRGB ";
    if (limits_.createContextARB) names += "WGL_ARB_create_context WGL_ARB_create_context_profile ";
    if (limits_.swapControl) names += "WGL_EXT_swap_control ";
    if (limits_.swapControlTear) names += "WGL_EXT_swap_control_tear ";
    if (!names.empty()) names.pop_back();
  }
  Log([&] { return "wglGetExtensionsStringARB(" + Num(dc) + ") -> " + names; });
  return names;
}

std::optional<GLFormat> TestingBackend::Grant(const int* attributes) {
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

bool TestingBackend::GrantAttribute(GLFormat& granted, int name, int value) {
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
      return value <= limits_.maxStencilBits || Refuse("no stencil buffer of " + Num(bits) + " bits");
    case WGL_SAMPLES_ARB:
      granted.samples = value;
      return value <= limits_.maxSamples || Refuse("no format with " + Num(bits) + " samples");
    case WGL_FRAMEBUFFER_SRGB_CAPABLE_ARB:
      granted.srgb = value != 0;
      return value == 0 || limits_.srgb || Refuse("no sRGB-capable format");
    default:
      return Refuse("unknown attribute " + Num(static_cast<unsigned>(name)));
  }
}

int TestingBackend::FormatNumber(const GLFormat& format) {
  const auto same = [&](const GLFormat& f) {
    return f.descriptor == format.descriptor && f.samples == format.samples && f.srgb == format.srgb;
  };
  const auto it = std::find_if(formats_.begin(), formats_.end(), same);
  if (it != formats_.end()) return static_cast<int>(it - formats_.begin()) + 1;
  formats_.push_back(format);
  return static_cast<int>(formats_.size());
}

bool TestingBackend::wglChoosePixelFormatARB(HDC dc, const int* attributes, std::span<int> formats, unsigned& count) {
  lastFormatRequest_ = Copy(attributes);
  count = 0;
  bool known = FindByDC(dc) != nullptr && limits_.pixelFormatARB;
  std::optional<GLFormat> granted;
  if (known) {
    granted = Grant(attributes);
    // A request that the limits refuse meets no format; a name that is not known fails.
    known = granted.has_value() || lastError_.rfind("unknown attribute", 0) != 0;
  }
  if (granted && !formats.empty()) {
    formats[0] = FormatNumber(*granted);
    count = 1;
  }
  Log([&] {
    return "wglChoosePixelFormatARB(" + Num(dc) + ", " + Attributes(attributes) + ") -> " +
           (count == 1 ? Num(static_cast<unsigned>(formats[0])) : std::string(known ? "none" : "false"));
  });
  return known;
}

bool TestingBackend::wglGetPixelFormatAttribivARB(HDC dc, int format, std::span<const int> attributes,
                                                  std::span<int> values) {
  Log([&] { return "wglGetPixelFormatAttribivARB(" + Num(dc) + ", " + std::to_string(format) + ")"; });
  const GLFormat* f = Format(format);
  if (FindByDC(dc) == nullptr || !limits_.pixelFormatARB || values.size() < attributes.size()) return false;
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

int TestingBackend::GetPixelFormat(HDC dc) {
  const NativeWindow* w = FindByDC(dc);
  return w == nullptr ? 0 : w->pixelFormat;
}

HGLRC TestingBackend::wglCreateContextAttribsARB(HDC dc, HGLRC share, const int* attributes) {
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
  const NativeWindow* w = FindByDC(dc);
  bool ok = false;
  if (w == nullptr || !limits_.createContextARB || failures_.createContext) {
    Refuse("");
  } else if (w->pixelFormat == 0) {
    Refuse("the window has no pixel format");
  } else if (share != 0 && contexts_.count(share) == 0) {
    Refuse("no context " + Num(share) + " to share with");
  } else if (asked > limit) {
    Refuse("the " + std::string(made.core ? "core" : "compatibility") + " profile goes up to " + Version(limit));
  } else if (made.debug && !limits_.debug) {
    Refuse("no debug contexts");
  } else {
    ok = true;
  }
  // A context gives the newest version of its profile, at least what was asked.
  made.version = std::max(asked, made.core ? limits_.maxCoreVersion : limits_.maxCompatibilityVersion);
  const HGLRC context = ok ? nextContext_++ : 0;
  if (ok) contexts_[context] = made;
  Log([&] {
    return "wglCreateContextAttribsARB(" + Num(dc) + ", " + Num(share) + ", " + Attributes(attributes) + ") -> " +
           Num(context);
  });
  return context;
}

bool TestingBackend::wglSwapIntervalEXT(int interval) {
  Log([&] { return "wglSwapIntervalEXT(" + std::to_string(interval) + ")"; });
  NativeWindow* w = FindByDC(currentDC_);
  const bool allowed = interval >= 0 || (interval == -1 && limits_.swapControlTear);
  if (w == nullptr || !limits_.swapControl || !allowed) return Refuse("no swap interval " + std::to_string(interval));
  w->swapInterval = interval;
  return true;
}

int TestingBackend::wglGetSwapIntervalEXT() {
  const NativeWindow* w = FindByDC(currentDC_);
  const int interval = w == nullptr ? 0 : w->swapInterval;
  Log([&] { return "wglGetSwapIntervalEXT() -> " + std::to_string(interval); });
  return interval;
}

GLProc TestingBackend::wglGetProcAddress(const char* name) {
  const auto it = procs_.find(name);
  const GLProc proc = current_ != 0 && it != procs_.end() ? it->second : nullptr;
  Log([&] { return "wglGetProcAddress(" + std::string(name) + ")" + (proc != nullptr ? "" : " -> NULL"); });
  return proc;
}

HDC TestingBackend::wglGetCurrentDC() { return currentDC_; }

}  // namespace plat::testing
