// Our OpenGL beside a host's on the host's display, against a private headless weston: the
// test is the host, drawing as GTK 4's renderer does, with an OpenGL ES context bound on a
// window surface of its surface between its frames, on the EGLDisplay that EGL gives both of
// us for the one wl_display. Each of our GL calls, and each pass of our loop that the host
// drives, leaves the host's binding and client API as they were; the program's own context
// is bound while it draws; and the display still works for the host after our backend goes.
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <wayland-client.h>
#include <wayland-egl.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

#include "HostedBackend.h"
#include "platform/Backend.h"

namespace {

using namespace std::chrono_literals;

// The host's OpenGL: an OpenGL ES context current on a window surface of the host's surface.
class HostOpenGL {
 public:
  HostOpenGL(wl_display* display, wl_surface* surface)
      : display_(eglGetPlatformDisplay(EGL_PLATFORM_WAYLAND_KHR, display, nullptr)) {
    if (display_ == EGL_NO_DISPLAY || eglInitialize(display_, nullptr, nullptr) == EGL_FALSE ||
        eglBindAPI(EGL_OPENGL_ES_API) == EGL_FALSE) {
      throw std::runtime_error("no EGL with OpenGL ES on the host's display");
    }
    const EGLint wanted[] = {EGL_SURFACE_TYPE, EGL_WINDOW_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    const EGLint version[] = {EGL_CONTEXT_MAJOR_VERSION, 2, EGL_NONE};
    if (eglChooseConfig(display_, wanted, &config, 1, &count) == EGL_FALSE || count == 0 ||
        (context_ = eglCreateContext(display_, config, EGL_NO_CONTEXT, version)) == EGL_NO_CONTEXT) {
      throw std::runtime_error("no OpenGL ES context for the host");
    }
    window_ = wl_egl_window_create(surface, 64, 64);
    surface_ = eglCreateWindowSurface(display_, config, reinterpret_cast<EGLNativeWindowType>(window_), nullptr);
    if (surface_ == EGL_NO_SURFACE || eglMakeCurrent(display_, surface_, surface_, context_) == EGL_FALSE) {
      throw std::runtime_error("the host's context cannot be bound on its surface");
    }
  }
  ~HostOpenGL() {
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroySurface(display_, surface_);
    eglDestroyContext(display_, context_);
    wl_egl_window_destroy(window_);
    eglTerminate(display_);
  }
  HostOpenGL(const HostOpenGL&) = delete;
  HostOpenGL& operator=(const HostOpenGL&) = delete;

  // What the thread has bound otherwise than the host left it; empty when nothing.
  [[nodiscard]] std::string Moved() const {
    std::string moved;
    if (eglGetCurrentDisplay() != display_) moved += " display";
    if (eglGetCurrentContext() != context_) moved += " context";
    if (eglGetCurrentSurface(EGL_DRAW) != surface_) moved += " draw surface";
    if (eglGetCurrentSurface(EGL_READ) != surface_) moved += " read surface";
    if (eglQueryAPI() != EGL_OPENGL_ES_API) moved += " client API";
    return moved;
  }
  // The display is still initialised for the host, and its surface presents.
  [[nodiscard]] bool Presents() const {
    return eglQueryString(display_, EGL_VERSION) != nullptr && eglSwapBuffers(display_, surface_) == EGL_TRUE;
  }
  [[nodiscard]] EGLContext Context() const { return context_; }

 private:
  EGLDisplay display_;
  EGLContext context_ = EGL_NO_CONTEXT;
  wl_egl_window* window_ = nullptr;
  EGLSurface surface_ = EGL_NO_SURFACE;
};

// A window that paints with OpenGL as a view does: its context made current, the frame
// swapped and the context released, or (`keepCurrent`, as a context shared by a group of
// views) kept current past the frame. It notes what EGL had bound as each paint began and
// once its context was current.
class GLWindow : public plat::WindowSink {
 public:
  GLWindow(plat::Backend& backend, bool keepCurrent) : backend_(backend), keepCurrent_(keepCurrent) {}
  void Created(plat::HWND window) override { handle = window; }
  void Destroying() override {}
  void Destroyed() override { handle = 0; }
  void PaintRequested() override {
    boundAtPaint = eglGetCurrentContext();
    const plat::HDC dc = backend_.BeginPaint(handle);
    if (context != 0) {
      if (backend_.wglGetCurrentContext() != context) backend_.wglMakeCurrent(dc, context);
      ours = eglGetCurrentContext();
      if (backend_.SwapBuffers(dc)) ++frames;
      if (!keepCurrent_) backend_.wglMakeCurrent(0, 0);
    }
    backend_.EndPaint(handle);
  }
  void EraseBackground(plat::HDC /*dc*/) override {}
  void CloseRequested() override {}
  bool PaletteChanged(bool /*foreground*/) override { return false; }
  void BoundsChanged(int /*left*/, int /*top*/, int /*width*/, int /*height*/) override {}

  plat::HWND handle = 0;
  plat::HGLRC context = 0;
  int frames = 0;
  EGLContext boundAtPaint = EGL_NO_CONTEXT;
  EGLContext ours = EGL_NO_CONTEXT;

 private:
  plat::Backend& backend_;
  bool keepCurrent_;
};

class HostedBesideHostGL : public HostedBackend {
 protected:
  HostedBesideHostGL() : host_(display_.get(), surface_) {}
  // Ours goes before the host's OpenGL, as when a toolkit closes our form and goes on.
  ~HostedBesideHostGL() override { backend_.reset(); }

  // A top-level window of ours on the host's display with the backend's pixel format, shown;
  // the compositor's frame callbacks pace its frames (a window inside the host's surface, which
  // has no role here, would never be shown, and would get one frame).
  plat::HDC ShowOnHostDisplay(GLWindow& view) {
    plat::WindowParams params;
    params.caption = "beside the host's OpenGL";
    params.style = plat::WS_OVERLAPPEDWINDOW;
    params.width = 120;
    params.height = 80;
    const plat::HWND window = backend_->CreateNativeWindow(params, view);
    if (window == 0) throw std::runtime_error("no window on the host's display");
    const plat::HDC dc = backend_->GetDC(window);
    const plat::PixelFormatDescriptor wanted{};
    backend_->SetPixelFormat(dc, backend_->ChoosePixelFormat(dc, &wanted), &wanted);
    backend_->ShowNativeWindow(window, true);
    return dc;
  }

  // The host's loop for `span`: it waits as our loop says, then has it dispatch a pass.
  void DriveAsHost(std::chrono::milliseconds span) {
    const auto end = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < end) {
      const int timeout = backend_->PrepareToWait();
      pollfd socket{wl_display_get_fd(display_.get()), POLLIN, 0};
      poll(&socket, 1, timeout < 0 ? 20 : std::min(timeout, 20));
      backend_->DispatchPendingMessages();
    }
  }

  HostOpenGL host_;
};

TEST_F(HostedBesideHostGL, EachOfOurGLCallsAndPassesGivesTheHostItsBindingBack) {
  GLWindow view(*backend_, false);
  const plat::HDC dc = ShowOnHostDisplay(view);
  plat::TSize largest{};
  bool swapped = false;
  EGLContext whileCurrent = EGL_NO_CONTEXT;
  struct Step {
    const char* call;
    std::function<void()> run;
  };
  const Step steps[] = {
      {"wglCreateContext", [&] { view.context = backend_->wglCreateContext(dc); }},
      {"GetMaxDrawableSize", [&] { largest = backend_->GetMaxDrawableSize(dc, view.context); }},
      {"the host's passes of our loop, with frames", [&] { DriveAsHost(300ms); }},
      {"a frame outside our loop",
       [&] {
         backend_->wglMakeCurrent(dc, view.context);
         whileCurrent = eglGetCurrentContext();
         swapped = backend_->SwapBuffers(dc);
         backend_->wglMakeCurrent(0, 0);
       }},
      {"wglDeleteContext", [&] { backend_->wglDeleteContext(std::exchange(view.context, 0)); }},
      {"the backend's end", [&] { backend_.reset(); }},
  };
  for (const Step& step : steps) {
    step.run();
    EXPECT_EQ(host_.Moved(), "") << "moved after " << step.call;
  }
  EXPECT_GT(largest.cx, 0);
  EXPECT_TRUE(swapped);
  EXPECT_GT(view.frames, 0) << "no frame in the host's passes";
  // Our frame drew with our context, not into the host's.
  EXPECT_NE(whileCurrent, EGL_NO_CONTEXT);
  EXPECT_NE(whileCurrent, host_.Context());
  EXPECT_TRUE(host_.Presents()) << "the host's EGL display no longer works after our backend went";
}

// The host draws between our passes: a context that the program keeps current past one is
// the host's binding meanwhile, and ours again when the next pass paints.
TEST_F(HostedBesideHostGL, AContextKeptCurrentIsBoundAgainForTheNextPass) {
  GLWindow view(*backend_, true);
  const plat::HDC dc = ShowOnHostDisplay(view);
  view.context = backend_->wglCreateContext(dc);
  ASSERT_NE(view.context, 0U);
  DriveAsHost(200ms);
  ASSERT_GT(view.frames, 0);
  ASSERT_EQ(backend_->wglGetCurrentContext(), view.context);
  EXPECT_EQ(host_.Moved(), "") << "moved after the pass";
  const int frames = view.frames;
  backend_->InvalidateRect(view.handle, nullptr, false);
  DriveAsHost(200ms);
  ASSERT_GT(view.frames, frames);
  EXPECT_EQ(view.boundAtPaint, view.ours) << "the next pass painted without the program's context bound";
  EXPECT_NE(view.ours, host_.Context());
  EXPECT_EQ(host_.Moved(), "") << "moved after the next pass";
}

}  // namespace
