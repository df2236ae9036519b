// The recorded calls of clearing, capabilities and rasterisation settings.
#include <GL/gl.h>

#include <algorithm>

#include "GLState.h"
#include "Record.h"

namespace {

namespace rec = plat::testing::recording;
using rec::Bits;
using rec::Enum;
using rec::Hex;
using rec::Record;

}  // namespace

extern "C" {

// Only the log changes; no buffer contents are kept.
void GLAPIENTRY glClear(GLbitfield mask) { Record("glClear", Bits{mask}); }

void GLAPIENTRY glClearColor(GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha) {
  // Logged before clamping, so a red of 1.5 appears as 1.5 in the log but reads back as 1 from
  // ClearColor and fills glReadPixels as 255.
  Record("glClearColor", red, green, blue, alpha);
  // The clear colour is a clamped value in OpenGL 1.1.
  const auto clamp = [](GLfloat v) { return std::clamp(v, 0.0F, 1.0F); };
  rec::State().clear_color = {clamp(red), clamp(green), clamp(blue), clamp(alpha)};
}

void GLAPIENTRY glEnable(GLenum cap) {
  Record("glEnable", Enum{cap});
  // Enabling twice logs two calls but keeps one entry, so a single glDisable turns the capability
  // off.
  rec::State().enabled.Insert(cap);
}

void GLAPIENTRY glDisable(GLenum cap) {
  Record("glDisable", Enum{cap});
  rec::State().enabled.Erase(cap);
}

GLboolean GLAPIENTRY glIsEnabled(GLenum cap) {
  // The query is logged like other calls; a test that must not disturb the log can use IsEnabled,
  // which reads the same set.
  Record("glIsEnabled", Enum{cap});
  return rec::State().enabled.Contains(cap) ? GL_TRUE : GL_FALSE;
}

void GLAPIENTRY glCullFace(GLenum mode) { Record("glCullFace", Enum{mode}); }

void GLAPIENTRY glHint(GLenum target, GLenum mode) { Record("glHint", Enum{target}, Enum{mode}); }

void GLAPIENTRY glPolygonMode(GLenum face, GLenum mode) { Record("glPolygonMode", Enum{face}, Enum{mode}); }

void GLAPIENTRY glPolygonOffset(GLfloat factor, GLfloat units) { Record("glPolygonOffset", factor, units); }

void GLAPIENTRY glScissor(GLint x, GLint y, GLsizei width, GLsizei height) { Record("glScissor", x, y, width, height); }

void GLAPIENTRY glDepthFunc(GLenum func) { Record("glDepthFunc", Enum{func}); }

void GLAPIENTRY glShadeModel(GLenum mode) {
  Record("glShadeModel", Enum{mode});
  rec::State().shade_model = mode;
}

void GLAPIENTRY glLineWidth(GLfloat width) {
  Record("glLineWidth", width);
  rec::State().line_width = width;
}

// The pattern is logged in hexadecimal without leading zeros: 0x00FF appears as 0xFF.
void GLAPIENTRY glLineStipple(GLint factor, GLushort pattern) { Record("glLineStipple", factor, Hex{pattern}); }

}  // extern "C"
