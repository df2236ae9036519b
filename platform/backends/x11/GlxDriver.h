// OpenGL through GLX for the X11 backend: the screen's window configs as the pixel formats,
// described, chosen and read under the WGL names; GLX's extensions and the entry points of
// those the client library may lack, asked for once, the first time a pixel format is
// needed; the rendering contexts under the seam's handles; the swap interval; entry points;
// the largest frame; and why the last call failed. The backend gives the windows: each
// window's GL child window of the format's visual, for which the driver makes the GLX window
// that contexts are bound to and swapped on, and which is the surface's drawable.
#pragma once

#include <GL/glx.h>
#include <GL/glxext.h>
#include <X11/Xlib.h>

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "X11FBConfigs.h"
#include "bookkeeping/ContextBook.h"
#include "bookkeeping/GLDriver.h"
#include "platform/Types.h"

namespace plat::x11 {

class GlxDriver final : public core::GLDriver {
 public:
  GlxDriver(Display* display, int screen) : display_(display), screen_(screen) {}
  // Destroys the contexts that are left, before the display is closed.
  ~GlxDriver() override;

  // --- Pixel formats, numbered from 1; 0 and a number there is not give 0, nullptr or false.
  int DescribeFormat(const core::GLSurface* surface, int format, unsigned size,
                     PixelFormatDescriptor* descriptor) override;
  // The format nearest to `wanted`; 0 when none will do.
  int ChooseFormat(const core::GLSurface* surface, const PixelFormatDescriptor* wanted) override;
  bool ChooseFormats(const core::GLSurface* surface, const int* attributes, std::span<int> formats,
                     unsigned& count) override;
  bool FormatAttributes(const core::GLSurface* surface, int format, std::span<const int> attributes,
                        std::span<int> values) override;
  // GLX's extensions under the WGL names; empty without formats.
  std::string Extensions(const core::GLSurface* surface) override;
  [[nodiscard]] GLXFBConfig Config(int format);
  // Why there are no formats, when there are none.
  [[nodiscard]] const std::string& Missing() { return GLX().missing; }

  // --- Drawables.

  // The GLX window of a GL child window, None when the server refuses it. Mesa keeps its
  // buffers and shared-memory image for it while contexts come and go, where it frees those
  // of a plain X window with the window's last binding and makes them again at its next frame.
  [[nodiscard]] GLXDrawable CreateDrawable(GLXFBConfig config, Window window);
  // Destroys what CreateDrawable made, before the window goes; the thread's context is
  // released first when it is bound there.
  void DestroyDrawable(GLXDrawable drawable);

  // --- Contexts; a window without a pixel format has none.

  // A context of GLX's default kind, or of GLX_ARB_create_context's attributes.
  HGLRC CreateContext(const core::GLSurface* surface) override;
  HGLRC CreateContext(const core::GLSurface* surface, HGLRC share, const int* attributes) override;
  bool DeleteContext(HGLRC context) override;
  [[nodiscard]] bool HasContext(HGLRC context) const override { return contexts_.Find(context) != nullptr; }
  // Binds the context to the surface's GLX window (drawing and reading); a failure leaves
  // the thread without one.
  bool MakeCurrent(const core::GLSurface* surface, HGLRC context) override;
  [[nodiscard]] HGLRC CurrentContext() const override;
  [[nodiscard]] HDC CurrentDC() const override;
  bool Swap(const core::GLSurface* surface) override;
  // GLX's current drawable is the one asked.
  bool SetSwapInterval(const core::GLSurface* current, int interval) override;
  [[nodiscard]] int SwapInterval(const core::GLSurface* current) override;
  // GLX's address for any name, present or not; nothing without a current context.
  [[nodiscard]] GLProc ProcAddress(const char* name) override;
  // The largest GL frame, asked of the context on the surface once.
  [[nodiscard]] TSize MaxDrawableSize(const core::GLSurface* surface, HGLRC context) override;

 private:
  struct Screen {
    bool loaded = false;
    FBConfigs configs;       // the pixel formats
    std::string extensions;  // GLX's own names
    std::string missing;     // why there are none, when there are none
    PFNGLXCREATECONTEXTATTRIBSARBPROC createContextAttribs = nullptr;
    PFNGLXSWAPINTERVALEXTPROC swapIntervalEXT = nullptr;
    int (*swapIntervalMESA)(unsigned) = nullptr;
    int (*getSwapIntervalMESA)() = nullptr;
  };
  const Screen& GLX();
  void LoadGLX();
  void LoadGLXEntryPoints();
  [[nodiscard]] bool HasGLXExtension(std::string_view name);
  // A GLX attribute of a pixel format, as the configs keep it.
  [[nodiscard]] int ConfigAttribute(int format, int attribute);
  // The best config of the request, as glXChooseFBConfig sorts them; 0 when none meets it.
  [[nodiscard]] int ChooseConfig(const std::vector<int>& glxAttributes);
  bool Release();

  Display* display_;
  int screen_;
  Screen glx_;
  core::ContextBook<GLXContext> contexts_;
  HDC currentDC_ = 0;  // the device context of the drawable last bound
  TSize maxDrawable_{};
};

}  // namespace plat::x11
