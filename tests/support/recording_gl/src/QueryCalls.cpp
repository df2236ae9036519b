// The recorded queries: the context's version string, flags, profile and samples, answered
// from the testing backend's record of the current context, so that a test reads back what
// the backend was asked to make, and the pack alignment as set.
#include <GL/gl.h>
#include <GL/glext.h>

#include <string>

#include "GLState.h"
#include "Record.h"
#include "platform/Backend.h"
#include "platform/testing/TestingBackend.h"

namespace {

namespace rec = plat::testing::recording;
using rec::Enum;
using rec::Record;

// GL 3's names, which the GL 1.1 header lacks.
constexpr GLenum kContextFlags = 0x821E;
constexpr GLenum kContextProfileMask = 0x9126;
constexpr GLenum kSamples = 0x80A9;

plat::testing::TestingBackend* Testing() {
  return plat::BackendInstalled() ? dynamic_cast<plat::testing::TestingBackend*>(&plat::CurrentBackend()) : nullptr;
}

const plat::testing::GLContext* CurrentContext() {
  plat::testing::TestingBackend* backend = Testing();
  return backend == nullptr ? nullptr : backend->Context(backend->CurrentContext());
}

// The bindings and blend factors as set, the pack alignment; 0 for every other name.
GLint KeptInteger(GLenum name) {
  const rec::GLState& state = rec::State();
  switch (name) {
    case GL_PACK_ALIGNMENT:
      return state.pack_alignment;
    case GL_CURRENT_PROGRAM:
      return static_cast<GLint>(state.current_program);
    case GL_VERTEX_ARRAY_BINDING:
      return static_cast<GLint>(state.vertex_array);
    case GL_ARRAY_BUFFER_BINDING:
      return static_cast<GLint>(state.array_buffer);
    case GL_TEXTURE_BINDING_2D:
      return static_cast<GLint>(state.texture_2d);
    case GL_ACTIVE_TEXTURE:
      return static_cast<GLint>(state.active_texture);
    case GL_BLEND_SRC_RGB:
      return static_cast<GLint>(state.blend_src);
    case GL_BLEND_DST_RGB:
      return static_cast<GLint>(state.blend_dst);
    case GL_BLEND_SRC_ALPHA:
      return static_cast<GLint>(state.blend_src_alpha);
    case GL_BLEND_DST_ALPHA:
      return static_cast<GLint>(state.blend_dst_alpha);
    default:
      return 0;
  }
}

}  // namespace

extern "C" {

// The version of the current context as it was made; without one, OpenGL 1.1's.
const GLubyte* GLAPIENTRY glGetString(GLenum name) {
  Record("glGetString", Enum{name});
  static std::string text;
  if (name != GL_VERSION) return reinterpret_cast<const GLubyte*>("");
  const plat::testing::GLContext* context = CurrentContext();
  text = context == nullptr ? "1.1 recording"
                            : std::to_string(context->version / 10) + "." + std::to_string(context->version % 10) +
                                  (context->core ? " (Core Profile)" : "") + " recording";
  return reinterpret_cast<const GLubyte*>(text.c_str());
}

// The pack alignment, bindings and blend factors as set, the current context's flags, profile
// and samples; every other name reads 0.
void GLAPIENTRY glGetIntegerv(GLenum name, GLint* value) {
  Record("glGetIntegerv", Enum{name});
  *value = KeptInteger(name);
  const plat::testing::GLContext* context = CurrentContext();
  if (context == nullptr) return;
  if (name == kContextFlags) *value = context->debug ? 0x2 : 0;
  if (name == kContextProfileMask) *value = context->core ? 0x1 : 0x2;
  if (name == kSamples) {
    plat::testing::TestingBackend* backend = Testing();
    const auto* format = backend->Format(backend->GetPixelFormat(context->dc));
    *value = format == nullptr ? 0 : format->samples;
  }
}

}  // extern "C"
