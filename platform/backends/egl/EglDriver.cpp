// The EGL driver: contexts, the binding kept beside EGL's, the program's current context,
// the swap interval, entry points and the largest viewport.
#include "EglDriver.h"

#include <vector>

#include "EglError.h"
#include "EglFormats.h"
#include "platform/OpenGL.h"

namespace plat::egl {

void Driver::DestroyContexts() {
  if (display_ == EGL_NO_DISPLAY) return;
  Bind(EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  for (const auto& [handle, context] : contexts_) eglDestroyContext(display_, context);
  contexts_.Clear();
  SetCurrent(0, 0);
}

HGLRC Driver::Create(EGLConfig config, HGLRC share, const int* attributes) {
  const EGLContext* shared = contexts_.Find(share);
  if (share != 0 && shared == nullptr) return Fail("the context to share with is unknown", HGLRC{0});
  const std::optional<std::vector<EGLint>> wanted = ContextAttributes(attributes);
  if (!wanted) return Fail("an attribute that the " + backendName_ + " backend has no name for", HGLRC{0});
  if (display_ == EGL_NO_DISPLAY || config == nullptr) return Fail("no EGL configuration for OpenGL", HGLRC{0});
  eglBindAPI(EGL_OPENGL_API);
  const EGLContext context = eglCreateContext(display_, config, shared != nullptr ? *shared : EGL_NO_CONTEXT,
                                              attributes != nullptr ? wanted->data() : nullptr);
  if (context == EGL_NO_CONTEXT) return Fail(Failure("eglCreateContext"), HGLRC{0});
  return contexts_.Add(context);
}

bool Driver::Delete(HGLRC context) {
  const EGLContext* native = contexts_.Find(context);
  if (native == nullptr) return false;
  // As on Win32, deleting the current context leaves the thread without one.
  if (bound_.context == *native) Bind(EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  if (current_ == context) SetCurrent(0, 0);
  eglDestroyContext(display_, *native);
  contexts_.Remove(context);
  return true;
}

bool Driver::Bind(EGLSurface draw, EGLSurface read, EGLContext context) {
  if (draw == bound_.draw && read == bound_.read && context == bound_.context) return true;
  if (eglMakeCurrent(display_, draw, read, context) == EGL_FALSE) {
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    bound_ = Binding{};
    return false;
  }
  bound_ = Binding{draw, read, context};
  // The interval belongs to the surface that is current.
  if (surfaceSwapInterval_ && draw != EGL_NO_SURFACE) eglSwapInterval(display_, *surfaceSwapInterval_);
  return true;
}

void Driver::DestroySurface(EGLSurface surface) {
  if (surface == EGL_NO_SURFACE) return;
  if (bound_.draw == surface || bound_.read == surface) Bind(EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  eglDestroySurface(display_, surface);
}

bool Driver::SetSwapInterval(int interval, std::string_view why) {
  if (current_ == 0) return Fail("no context is current", false);
  if (interval != 0) return Fail(std::string(why), false);
  return true;
}

GLProc Driver::ProcAddress(const char* name) {
  if (current_ == 0) return nullptr;
  return reinterpret_cast<GLProc>(eglGetProcAddress(name));
}

HGLRC Driver::CurrentContext() const { return current_ == 0 ? 0 : HandleOf(bound_.context); }

bool Driver::DrawsOn(EGLSurface surface) const {
  return surface != EGL_NO_SURFACE && CurrentContext() != 0 && bound_.draw == surface;
}

TSize Driver::MaxViewport(EGLSurface surface, HGLRC context) {
  const EGLContext* native = contexts_.Find(context);
  if (native == nullptr) return {};
  const Binding previous = bound_;
  GLint dims[2] = {0, 0};
  if (Bind(surface, surface, *native)) glGetIntegerv(GL_MAX_VIEWPORT_DIMS, dims);
  Bind(previous);
  return TSize{static_cast<int>(dims[0]), static_cast<int>(dims[1])};
}

}  // namespace plat::egl
