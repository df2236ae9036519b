// The capture's read-back and its resolve path. The framebuffer-object calls are not part
// of OpenGL 1.1, so they come through the window system's wglGetProcAddress; their enums come
// from glext.h.
#include "FrameReadback.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/OpenGL.h"
#include "platform/WindowSystem.h"
// After gl.h, whose Windows variant does not include it.
#include <GL/glext.h>

namespace ogl {
namespace {

// The framebuffer-object entry points that the resolve needs.
struct FramebufferCalls {
  PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
  PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers = nullptr;
  PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
  PFNGLGENRENDERBUFFERSPROC genRenderbuffers = nullptr;
  PFNGLDELETERENDERBUFFERSPROC deleteRenderbuffers = nullptr;
  PFNGLBINDRENDERBUFFERPROC bindRenderbuffer = nullptr;
  PFNGLRENDERBUFFERSTORAGEPROC renderbufferStorage = nullptr;
  PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer = nullptr;
  PFNGLBLITFRAMEBUFFERPROC blitFramebuffer = nullptr;

  [[nodiscard]] bool Complete() const {
    return genFramebuffers != nullptr && deleteFramebuffers != nullptr && bindFramebuffer != nullptr &&
           genRenderbuffers != nullptr && deleteRenderbuffers != nullptr && bindRenderbuffer != nullptr &&
           renderbufferStorage != nullptr && framebufferRenderbuffer != nullptr && blitFramebuffer != nullptr;
  }
};

template <class Function>
void Load(Function& function, const char* name) {
  function = reinterpret_cast<Function>(plat::wglGetProcAddress(name));
}

// GLX gives an address for any name, so the context itself must say it has the calls.
bool HasFramebufferObjects() {
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  if (version != nullptr && std::atoi(version) >= 3) return true;
  const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  return extensions != nullptr && std::strstr(extensions, "GL_ARB_framebuffer_object") != nullptr;
}

FramebufferCalls LoadFramebufferCalls() {
  FramebufferCalls calls;
  if (!HasFramebufferObjects()) return calls;
  Load(calls.genFramebuffers, "glGenFramebuffers");
  Load(calls.deleteFramebuffers, "glDeleteFramebuffers");
  Load(calls.bindFramebuffer, "glBindFramebuffer");
  Load(calls.genRenderbuffers, "glGenRenderbuffers");
  Load(calls.deleteRenderbuffers, "glDeleteRenderbuffers");
  Load(calls.bindRenderbuffer, "glBindRenderbuffer");
  Load(calls.renderbufferStorage, "glRenderbufferStorage");
  Load(calls.framebufferRenderbuffer, "glFramebufferRenderbuffer");
  Load(calls.blitFramebuffer, "glBlitFramebuffer");
  return calls;
}

GLint Integer(GLenum name) {
  GLint value = 0;
  glGetIntegerv(name, &value);
  return value;
}

// Blits the multisampled read framebuffer into a single-sampled renderbuffer of our own and
// reads that; the scissor test would clip the blit, so it is off meanwhile.
void ResolveAndRead(const FramebufferCalls& gl, int width, int height, std::uint8_t* rows) {
  const auto readBinding = static_cast<GLuint>(Integer(GL_READ_FRAMEBUFFER_BINDING));
  const auto drawBinding = static_cast<GLuint>(Integer(GL_DRAW_FRAMEBUFFER_BINDING));
  const auto renderbufferBinding = static_cast<GLuint>(Integer(GL_RENDERBUFFER_BINDING));
  const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
  GLuint renderbuffer = 0;
  GLuint framebuffer = 0;
  gl.genRenderbuffers(1, &renderbuffer);
  gl.bindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
  gl.renderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  gl.genFramebuffers(1, &framebuffer);
  gl.bindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
  gl.framebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);
  glDisable(GL_SCISSOR_TEST);
  gl.blitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  gl.bindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows);
  if (scissor == GL_TRUE) glEnable(GL_SCISSOR_TEST);
  gl.bindFramebuffer(GL_READ_FRAMEBUFFER, readBinding);
  gl.bindFramebuffer(GL_DRAW_FRAMEBUFFER, drawBinding);
  gl.bindRenderbuffer(GL_RENDERBUFFER, renderbufferBinding);
  gl.deleteFramebuffers(1, &framebuffer);
  gl.deleteRenderbuffers(1, &renderbuffer);
}

}  // namespace

plat::TRgbaImage ReadFramePixels(int width, int height) {
  if (width <= 0 || height <= 0) return {};
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  // Rows of 4-byte pixels need no padding at an alignment of 4 whatever the width.
  const GLint packAlignment = Integer(GL_PACK_ALIGNMENT);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  FramebufferCalls calls;
  if (Integer(GL_SAMPLE_BUFFERS) > 0) calls = LoadFramebufferCalls();
  if (calls.Complete()) {
    ResolveAndRead(calls, width, height, rows.data());
  } else {
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  }
  glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
  return plat::TRgbaImage::FromBottomUp(width, height, rows);
}

}  // namespace ogl
