// The recorded calls of the attribute stack and of the blending and depth-mask settings it
// saves, of loading a whole matrix, and of drawing arrays; the attribute groups keep what the
// recording keeps of them, so that a test sees which settings a push and pop give back.
#include <GL/gl.h>

#include <algorithm>

#include "GLState.h"
#include "Record.h"

namespace {

namespace rec = plat::testing::recording;
using rec::Bits;
using rec::Enum;
using rec::Record;
using rec::Values;

rec::AttribSettings Current() {
  const rec::GLState& state = rec::State();
  return {state.enabled,    state.current_color, state.line_width,  state.blend_src,  state.blend_dst,
          state.depth_mask, state.shade_model,   state.matrix_mode, state.texture_2d, state.texture_env_mode};
}

void Restore(const rec::AttribLevel& level) {
  rec::GLState& state = rec::State();
  const rec::AttribSettings& saved = level.settings;
  if ((level.mask & GL_ENABLE_BIT) != 0) state.enabled = saved.enabled;
  if ((level.mask & GL_CURRENT_BIT) != 0) state.current_color = saved.current_color;
  if ((level.mask & GL_LINE_BIT) != 0) state.line_width = saved.line_width;
  if ((level.mask & GL_COLOR_BUFFER_BIT) != 0) {
    state.blend_src = saved.blend_src;
    state.blend_dst = saved.blend_dst;
  }
  if ((level.mask & GL_DEPTH_BUFFER_BIT) != 0) state.depth_mask = saved.depth_mask;
  if ((level.mask & GL_LIGHTING_BIT) != 0) state.shade_model = saved.shade_model;
  if ((level.mask & GL_TRANSFORM_BIT) != 0) state.matrix_mode = saved.matrix_mode;
  if ((level.mask & GL_TEXTURE_BIT) != 0) {
    state.texture_2d = saved.texture_2d;
    state.texture_env_mode = saved.texture_env_mode;
  }
}

}  // namespace

extern "C" {

void GLAPIENTRY glPushAttrib(GLbitfield mask) {
  Record("glPushAttrib", Bits{mask});
  rec::GLState& state = rec::State();
  if (state.attrib_depth == state.attrib_stack.size()) return;
  state.attrib_stack[state.attrib_depth++] = {mask, Current()};
}

void GLAPIENTRY glPopAttrib() {
  Record("glPopAttrib");
  rec::GLState& state = rec::State();
  if (state.attrib_depth == 0) return;
  Restore(state.attrib_stack[--state.attrib_depth]);
}

void GLAPIENTRY glBlendFunc(GLenum sfactor, GLenum dfactor) {
  Record("glBlendFunc", Enum{sfactor}, Enum{dfactor});
  rec::GLState& state = rec::State();
  state.blend_src = sfactor;
  state.blend_dst = dfactor;
  state.blend_src_alpha = sfactor;
  state.blend_dst_alpha = dfactor;
}

void GLAPIENTRY glDepthMask(GLboolean flag) {
  Record("glDepthMask", static_cast<GLint>(flag));
  rec::State().depth_mask = flag;
}

void GLAPIENTRY glLoadMatrixf(const GLfloat* m) {
  Record("glLoadMatrixf", Values{m, 16});
  std::copy(m, m + 16, rec::CurrentMatrix().begin());
}

void GLAPIENTRY glDrawArrays(GLenum mode, GLint first, GLsizei count) {
  Record("glDrawArrays", Enum{mode}, first, count);
}

void GLAPIENTRY glGetBooleanv(GLenum pname, GLboolean* params) {
  Record("glGetBooleanv", Enum{pname});
  if (pname == GL_DEPTH_WRITEMASK) *params = rec::State().depth_mask;
}

}  // extern "C"
