// The testing display's pixel formats: a request granted attribute by attribute within the
// limits, formats numbered as first granted, and their attributes read back.
#include "platform/testing/TestingFormats.h"

#include <algorithm>
#include <utility>

namespace plat::testing {
namespace {

std::string Num(std::uintmax_t value) { return std::to_string(value); }

// Keeps why the request is refused and refuses it.
bool Refuse(std::string& refusal, std::string reason) {
  refusal = std::move(reason);
  return false;
}

}  // namespace

const GLFormat* TestingFormats::Format(int format) const {
  if (format < 1 || format > static_cast<int>(formats_.size())) return nullptr;
  return &formats_[static_cast<std::size_t>(format - 1)];
}

std::optional<GLFormat> TestingFormats::Grant(const GLLimits& limits, const int* attributes, std::string& refusal) {
  GLFormat granted;
  PixelFormatDescriptor& d = granted.descriptor;
  d.nSize = sizeof(PixelFormatDescriptor);
  d.nVersion = 1;
  d.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
  d.iPixelType = PFD_TYPE_RGBA;
  for (const int* a = attributes; a != nullptr && a[0] != 0; a += 2) {
    if (!GrantAttribute(limits, granted, a[0], a[1], refusal)) return std::nullopt;
  }
  return granted;
}

bool TestingFormats::GrantAttribute(const GLLimits& limits, GLFormat& granted, int name, int value,
                                    std::string& refusal) {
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
      return value <= limits.maxStencilBits || Refuse(refusal, "no stencil buffer of " + Num(bits) + " bits");
    case WGL_SAMPLES_ARB:
      granted.samples = value;
      return value <= limits.maxSamples || Refuse(refusal, "no format with " + Num(bits) + " samples");
    case WGL_FRAMEBUFFER_SRGB_CAPABLE_ARB:
      granted.srgb = value != 0;
      return value == 0 || limits.srgb || Refuse(refusal, "no sRGB-capable format");
    default:
      return Refuse(refusal, "unknown attribute " + Num(static_cast<unsigned>(name)));
  }
}

int TestingFormats::Number(const GLFormat& format) {
  const auto same = [&](const GLFormat& f) {
    return f.descriptor == format.descriptor && f.samples == format.samples && f.srgb == format.srgb;
  };
  const auto it = std::find_if(formats_.begin(), formats_.end(), same);
  if (it != formats_.end()) return static_cast<int>(it - formats_.begin()) + 1;
  formats_.push_back(format);
  return static_cast<int>(formats_.size());
}

bool TestingFormats::Attributes(int format, std::span<const int> attributes, std::span<int> values) const {
  const GLFormat* f = Format(format);
  if (values.size() < attributes.size()) return false;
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

}  // namespace plat::testing
