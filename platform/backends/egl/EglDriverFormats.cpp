// The EGL driver's pixel formats: the configs the backend gives, described, matched and read
// under the WGL names.
#include "EglDriver.h"
#include "EglFormats.h"

namespace plat::egl {

void Driver::SetFormats(std::vector<EGLConfig> configs) {
  formats_.clear();
  for (EGLConfig config : configs) formats_.push_back(Format{config, std::nullopt});
}

EGLConfig Driver::Config(int format) const {
  if (format < 1 || format > FormatCount()) return nullptr;
  return formats_[static_cast<std::size_t>(format - 1)].config;
}

const ConfigBits& Driver::Bits(int format) {
  Format& kept = formats_[static_cast<std::size_t>(format - 1)];
  if (!kept.bits) kept.bits = DescribeConfig(display_, kept.config);
  return *kept.bits;
}

// A window surface has a back buffer; a pbuffer's one buffer stands in for both, as the view
// asks for double buffering.
PixelFormatDescriptor Driver::Describe(int format) {
  const ConfigBits& bits = Bits(format);
  PixelFormatDescriptor d;
  d.nSize = sizeof(PixelFormatDescriptor);
  d.nVersion = 1;
  d.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  d.iPixelType = PFD_TYPE_RGBA;
  d.cRedBits = static_cast<std::uint8_t>(bits.red);
  d.cGreenBits = static_cast<std::uint8_t>(bits.green);
  d.cBlueBits = static_cast<std::uint8_t>(bits.blue);
  d.cBlueShift = 0;
  d.cGreenShift = d.cBlueBits;
  d.cRedShift = static_cast<std::uint8_t>(d.cBlueBits + d.cGreenBits);
  d.cColorBits = static_cast<std::uint8_t>(d.cRedBits + d.cGreenBits + d.cBlueBits);
  d.cAlphaBits = static_cast<std::uint8_t>(bits.alpha);
  d.cDepthBits = static_cast<std::uint8_t>(bits.depth);
  d.cStencilBits = static_cast<std::uint8_t>(bits.stencil);
  d.iLayerType = PFD_MAIN_PLANE;
  return d;
}

// The formats are ordered by samples: the last has the most.
std::string Driver::Extensions() {
  if (formats_.empty()) return {};
  return std::string(
             "WGL_ARB_pixel_format WGL_ARB_create_context WGL_ARB_create_context_profile WGL_EXT_swap_control") +
         (Bits(FormatCount()).samples > 0 ? " WGL_ARB_multisample" : "");
}

bool Driver::ChooseByAttributes(const int* attributes, std::span<int> formats, unsigned& count) {
  count = 0;
  for (int format = 1; format <= FormatCount() && count < formats.size(); ++format) {
    bool met = true;
    for (const int* a = attributes; a != nullptr && a[0] != 0; a += 2) {
      const std::optional<int> has = WglFormatValue(a[0], Bits(format), FormatCount());
      if (!has) return Fail("an attribute that the " + backendName_ + " backend has no name for", false);
      met = met && WglValueMeets(a[0], a[1], *has);
    }
    if (met) formats[count++] = format;
  }
  return true;
}

bool Driver::FormatAttributes(int format, std::span<const int> attributes, std::span<int> values) {
  if (values.size() < attributes.size()) return false;
  for (std::size_t i = 0; i < attributes.size(); ++i) {
    if (attributes[i] == WGL_NUMBER_PIXEL_FORMATS_ARB) {
      values[i] = FormatCount();
      continue;
    }
    if (Config(format) == nullptr) return false;
    const std::optional<int> has = WglFormatValue(attributes[i], Bits(format), FormatCount());
    if (!has) return false;
    values[i] = *has;
  }
  return true;
}

}  // namespace plat::egl
