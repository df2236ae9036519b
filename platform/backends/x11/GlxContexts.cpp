// The GLX driver's contexts: made for a pixel format, with GLX_ARB_create_context's
// attributes (the same values as WGL's) and sharing, deleted, made current; the swap; the
// swap interval through Mesa's or the EXT swap control; entry points; the largest frame.
#include <algorithm>
#include <string>
#include <vector>

#include "GlxDriver.h"
// GLX and Xlib as the backend calls them.
#include "X11Backend.h"
#include "X11ErrorTrap.h"
#include "platform/OpenGL.h"

namespace plat::x11 {
namespace {

constexpr int kLargestSize = 65535;  // X's CARD16

}  // namespace

GlxDriver::~GlxDriver() {
  for (const auto& [handle, context] : contexts_) glXDestroyContext(display_, context);
}

bool GlxDriver::MakeCurrent(const core::GLSurface* surface, HGLRC context) {
  if (context == 0) return Release();
  const GLXContext* native = contexts_.Find(context);
  const GLXDrawable drawable = surface != nullptr ? surface->drawable : None;
  if (drawable == None || native == nullptr) {
    // As on Win32, a failed call leaves the thread without a current context.
    Release();
    return false;
  }
  currentDC_ = surface->dc;
  return glXMakeContextCurrent(display_, drawable, drawable, *native) == True;
}

bool GlxDriver::Release() {
  currentDC_ = 0;
  return glXMakeCurrent(display_, None, nullptr) == True;
}

// The device context whose drawable is bound, while GLX has one bound.
HDC GlxDriver::CurrentDC() const { return glXGetCurrentDrawable() == None ? 0 : currentDC_; }

bool GlxDriver::Swap(const core::GLSurface* surface) {
  if (surface == nullptr || surface->drawable == None) return false;
  glXSwapBuffers(display_, surface->drawable);
  return true;
}

HGLRC GlxDriver::CreateContext(const core::GLSurface* surface) {
  if (surface == nullptr) return 0;
  const int format = surface->pixelFormat;
  if (format == 0) return Fail(GLX().missing.empty() ? "the window has no pixel format" : glx_.missing, HGLRC{0});
  ErrorTrap trap(display_);
  const GLXContext context = glXCreateNewContext(display_, Config(format), GLX_RGBA_TYPE, nullptr, True);
  if (trap.Failed() || context == nullptr) {
    if (context != nullptr) glXDestroyContext(display_, context);
    return Fail("GLX made no context: " + trap.ErrorText(), HGLRC{0});
  }
  return contexts_.Add(context);
}

HGLRC GlxDriver::CreateContext(const core::GLSurface* surface, HGLRC share, const int* attributes) {
  if (surface == nullptr) return 0;
  const int format = surface->pixelFormat;
  if (format == 0) return Fail(GLX().missing.empty() ? "the window has no pixel format" : glx_.missing, HGLRC{0});
  if (glx_.createContextAttribs == nullptr) return Fail("the server has no GLX_ARB_create_context", HGLRC{0});
  const GLXContext* shared = contexts_.Find(share);
  if (share != 0 && shared == nullptr) return Fail("no context " + std::to_string(share) + " to share with", HGLRC{0});
  // GLX_ARB_create_context names its attributes with the same values as WGL's.
  std::vector<int> request;
  for (const int* a = attributes; a != nullptr && a[0] != 0; a += 2) request.insert(request.end(), {a[0], a[1]});
  request.push_back(None);
  ErrorTrap trap(display_);
  const GLXContext context =
      glx_.createContextAttribs(display_, Config(format), shared != nullptr ? *shared : nullptr, True, request.data());
  if (trap.Failed() || context == nullptr) {
    if (context != nullptr) glXDestroyContext(display_, context);
    return Fail("GLX refused the context: " + trap.ErrorText(), HGLRC{0});
  }
  return contexts_.Add(context);
}

bool GlxDriver::DeleteContext(HGLRC context) {
  const GLXContext* native = contexts_.Find(context);
  if (native == nullptr) return false;
  // As on Win32, deleting the current context leaves the thread without one.
  if (glXGetCurrentContext() == *native) glXMakeCurrent(display_, None, nullptr);
  glXDestroyContext(display_, *native);
  contexts_.Remove(context);
  return true;
}

HGLRC GlxDriver::CurrentContext() const {
  const GLXContext current = glXGetCurrentContext();
  return current == nullptr ? 0 : contexts_.HandleOf(current);
}

// Where Mesa's GLX_MESA_swap_control is there it is the one asked: Mesa's software drawables
// (llvmpipe on Xvfb, Mesa 22.3) have no swap control at all, which it answers with
// GLX_BAD_CONTEXT, while GLX_EXT_swap_control, advertised all the same, calls a null
// function there. They present at once: an interval of 0 is what they already have.
bool GlxDriver::SetSwapInterval(const core::GLSurface* /*current*/, int interval) {
  const GLXDrawable drawable = glXGetCurrentDrawable();
  if (drawable == None) return Fail("no current context", false);
  const std::string refused = "GLX refused swap interval " + std::to_string(interval);
  if (glx_.swapIntervalMESA != nullptr) {
    const int current = glx_.getSwapIntervalMESA != nullptr ? glx_.getSwapIntervalMESA() : 0;
    if (glx_.swapIntervalMESA(static_cast<unsigned>(std::max(current, 0))) != 0) {
      return interval == current || Fail(refused + ": this drawable has no swap control and presents at once", false);
    }
    if (interval >= 0) return glx_.swapIntervalMESA(static_cast<unsigned>(interval)) == 0 || Fail(refused, false);
  }
  if (glx_.swapIntervalEXT == nullptr) return Fail("the server has no swap control", false);
  if (interval < 0 && !HasGLXExtension("GLX_EXT_swap_control_tear")) {
    return Fail("the server has no GLX_EXT_swap_control_tear", false);
  }
  ErrorTrap trap(display_);
  glx_.swapIntervalEXT(display_, drawable, interval);
  return !trap.Failed() || Fail(refused, false);
}

// Mesa's query where it has one (see SetSwapInterval); an adaptive interval reads as -1.
int GlxDriver::SwapInterval(const core::GLSurface* /*current*/) {
  const GLXDrawable drawable = glXGetCurrentDrawable();
  if (drawable == None || glx_.swapIntervalEXT == nullptr) {
    return drawable != None && glx_.getSwapIntervalMESA != nullptr ? glx_.getSwapIntervalMESA() : 0;
  }
  unsigned interval = 0;
  unsigned tear = 0;
  const bool mesa = glx_.getSwapIntervalMESA != nullptr;
  if (mesa) interval = static_cast<unsigned>(std::max(glx_.getSwapIntervalMESA(), 0));
  if (mesa && glx_.swapIntervalMESA(interval) != 0) return static_cast<int>(interval);
  if (!mesa) glXQueryDrawable(display_, drawable, GLX_SWAP_INTERVAL_EXT, &interval);
  if (HasGLXExtension("GLX_EXT_swap_control_tear"))
    glXQueryDrawable(display_, drawable, GLX_LATE_SWAPS_TEAR_EXT, &tear);
  return tear != 0 ? -static_cast<int>(interval) : static_cast<int>(interval);
}

GLProc GlxDriver::ProcAddress(const char* name) {
  if (glXGetCurrentContext() == nullptr) return nullptr;
  return glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name));
}

// The thread's binding is put back after the question.
TSize GlxDriver::MaxDrawableSize(const core::GLSurface* surface, HGLRC context) {
  const GLXContext* native = contexts_.Find(context);
  if (surface == nullptr || native == nullptr) return {};
  if (maxDrawable_.cx != 0) return maxDrawable_;
  const GLXContext current = glXGetCurrentContext();
  const GLXDrawable bound = glXGetCurrentDrawable();
  GLint dims[2] = {0, 0};
  if (glXMakeContextCurrent(display_, surface->drawable, surface->drawable, *native) == True)
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, dims);
  const GLXDrawable previous = current != nullptr ? bound : None;
  glXMakeContextCurrent(display_, previous, previous, current);
  if (dims[0] == 0) return {};
  maxDrawable_ =
      TSize{std::min(static_cast<int>(dims[0]), kLargestSize), std::min(static_cast<int>(dims[1]), kLargestSize)};
  return maxDrawable_;
}

}  // namespace plat::x11
