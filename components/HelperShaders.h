// What the scene helpers share in a core-profile context: the entry points beyond OpenGL 1.1
// that they call, taken through the window system's wglGetProcAddress so that the components
// need no loader, and the building of a helper's shader program from its two sources.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "platform/OpenGL.h"
// After gl.h, whose Windows variant does not include it.
#include <GL/glext.h>

#include "HelperObjects.h"

namespace ogl {

// The entry points beyond OpenGL 1.1 that the helpers call.
struct HelperCalls {
  PFNGLCREATESHADERPROC createShader = nullptr;
  PFNGLSHADERSOURCEPROC shaderSource = nullptr;
  PFNGLCOMPILESHADERPROC compileShader = nullptr;
  PFNGLGETSHADERIVPROC getShaderiv = nullptr;
  PFNGLGETSHADERINFOLOGPROC getShaderInfoLog = nullptr;
  PFNGLDELETESHADERPROC deleteShader = nullptr;
  PFNGLCREATEPROGRAMPROC createProgram = nullptr;
  PFNGLATTACHSHADERPROC attachShader = nullptr;
  PFNGLBINDATTRIBLOCATIONPROC bindAttribLocation = nullptr;
  PFNGLLINKPROGRAMPROC linkProgram = nullptr;
  PFNGLGETPROGRAMIVPROC getProgramiv = nullptr;
  PFNGLGETPROGRAMINFOLOGPROC getProgramInfoLog = nullptr;
  PFNGLDELETEPROGRAMPROC deleteProgram = nullptr;
  PFNGLGETUNIFORMLOCATIONPROC getUniformLocation = nullptr;
  PFNGLUSEPROGRAMPROC useProgram = nullptr;
  PFNGLUNIFORMMATRIX4FVPROC uniformMatrix4fv = nullptr;
  PFNGLUNIFORM3FPROC uniform3f = nullptr;
  PFNGLUNIFORM1FPROC uniform1f = nullptr;
  PFNGLUNIFORM1IPROC uniform1i = nullptr;
  PFNGLGENVERTEXARRAYSPROC genVertexArrays = nullptr;
  PFNGLBINDVERTEXARRAYPROC bindVertexArray = nullptr;
  PFNGLDELETEVERTEXARRAYSPROC deleteVertexArrays = nullptr;
  PFNGLGENBUFFERSPROC genBuffers = nullptr;
  PFNGLBINDBUFFERPROC bindBuffer = nullptr;
  PFNGLBUFFERDATAPROC bufferData = nullptr;
  PFNGLDELETEBUFFERSPROC deleteBuffers = nullptr;
  PFNGLVERTEXATTRIBPOINTERPROC vertexAttribPointer = nullptr;
  PFNGLENABLEVERTEXATTRIBARRAYPROC enableVertexAttribArray = nullptr;
  PFNGLBLENDFUNCSEPARATEPROC blendFuncSeparate = nullptr;
  PFNGLACTIVETEXTUREPROC activeTexture = nullptr;
};

// Takes every entry point from the current context; the first name missing, or nullptr when
// the context has them all.
const char* LoadHelperCalls(HelperCalls& gl);

// A helper's program, its attributes bound to the locations given (location, name); zero, with
// the compiler's or linker's log in `error`, when it does not build. `owner` names the helper in
// the message: "the grid's shader does not compile: ...".
GLuint BuildHelperProgram(const HelperCalls& gl, const char* vertexSource, const char* fragmentSource,
                          std::span<const std::pair<GLuint, const char*>> attributes, std::string_view owner,
                          std::string& error);

// Takes the entry points into `gl` and makes the objects; false, with the reason in `error`
// ("the context has no glCreateShader", or the shader's log), when the context cannot.
bool MakeHelperObjects(HelperCalls& gl, const char* vertexSource, const char* fragmentSource,
                       std::span<const std::pair<GLuint, const char*>> attributes, std::string_view owner,
                       std::string& error, HelperObjects& made);
// Deletes the objects and sets them to zero.
void ReleaseHelperObjects(const HelperCalls& gl, HelperObjects& objects);

// glGetIntegerv of one value.
GLint GLInteger(GLenum name);
// glEnable or glDisable, as `enabled` says.
void SetCapability(GLenum capability, GLboolean enabled);

}  // namespace ogl
