// The pixel formats of the testing backend's display: its own as number 1, then those that
// attribute lists asked for, granted within the display's limits and numbered in the order
// first granted; and what a format's attributes read back as.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/Types.h"

namespace plat::testing {

// What the display's OpenGL can give through the attribute-list operations; a test lowers
// these to make it refuse parts of a request. Versions are major * 10 + minor.
struct GLLimits {
  bool pixelFormatARB = true;  // WGL_ARB_pixel_format, _multisample, framebuffer_sRGB
  int maxSamples = 8;
  bool srgb = true;
  int maxStencilBits = 8;
  bool createContextARB = true;  // WGL_ARB_create_context(_profile)
  int maxCoreVersion = 45;
  int maxCompatibilityVersion = 45;
  bool debug = true;
  bool swapControl = true;       // WGL_EXT_swap_control
  bool swapControlTear = false;  // WGL_EXT_swap_control_tear: interval -1
};

// A pixel format of the display: the record DescribePixelFormat gives, and what it adds.
struct GLFormat {
  PixelFormatDescriptor descriptor;
  int samples = 0;
  bool srgb = false;
};

class TestingFormats {
 public:
  explicit TestingFormats(const PixelFormatDescriptor& displayFormat) : formats_{GLFormat{displayFormat}} {}

  // Formats are numbered from 1.
  [[nodiscard]] int Count() const { return static_cast<int>(formats_.size()); }
  [[nodiscard]] const GLFormat* Format(int format) const;
  // The format that an attribute list asks for, or nullopt with `refusal` saying why when
  // `limits` refuse it or a name is unknown ("unknown attribute ...").
  [[nodiscard]] static std::optional<GLFormat> Grant(const GLLimits& limits, const int* attributes,
                                                     std::string& refusal);
  // The number of `format`, which becomes the next one when it is new.
  int Number(const GLFormat& format);
  // The values of `attributes` for `format`; false for an unknown format or attribute name.
  [[nodiscard]] bool Attributes(int format, std::span<const int> attributes, std::span<int> values) const;

 private:
  static bool GrantAttribute(const GLLimits& limits, GLFormat& granted, int name, int value, std::string& refusal);

  std::vector<GLFormat> formats_;
};

}  // namespace plat::testing
