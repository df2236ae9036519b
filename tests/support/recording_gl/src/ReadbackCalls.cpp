// The recorded calls of reading back: the pack alignment, and glReadPixels, which gives every
// pixel the clear colour, as a frame that only cleared would show, and every depth the one
// a test sets. The queries that go with them are in QueryCalls.cpp.
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "GLState.h"
#include "Record.h"

namespace {

namespace rec = plat::testing::recording;
using rec::Enum;
using rec::Record;

std::uint8_t Byte(float value) { return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0F, 1.0F) * 255)); }

}  // namespace

extern "C" {

void GLAPIENTRY glPixelStorei(GLenum pname, GLint param) {
  Record("glPixelStorei", Enum{pname}, param);
  if (pname == GL_PACK_ALIGNMENT) rec::State().pack_alignment = param;
}

void GLAPIENTRY glReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type,
                             GLvoid* pixels) {
  Record("glReadPixels", x, y, width, height, Enum{format}, Enum{type});
  if (format == GL_DEPTH_COMPONENT && type == GL_FLOAT && width > 0 && height > 0) {
    auto* out = static_cast<float*>(pixels);
    for (GLint row = y; row < y + height; ++row) {
      for (GLint column = x; column < x + width; ++column) *out++ = rec::State().read_depth(column, row);
    }
    return;
  }
  if (format != GL_RGBA || type != GL_UNSIGNED_BYTE || width <= 0 || height <= 0) return;
  const auto& clear = rec::State().clear_color;
  const std::uint8_t pixel[4] = {Byte(clear[0]), Byte(clear[1]), Byte(clear[2]), Byte(clear[3])};
  auto* out = static_cast<std::uint8_t*>(pixels);
  for (std::size_t i = 0; i < static_cast<std::size_t>(width) * static_cast<std::size_t>(height); ++i) {
    std::copy(pixel, pixel + 4, out + i * 4);
  }
}

}  // extern "C"
