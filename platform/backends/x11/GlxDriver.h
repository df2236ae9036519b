// OpenGL through GLX for the X11 backend: the screen's window configs as the pixel formats,
// described, chosen and read under the WGL names; GLX's extensions and the entry points of
// those the client library may lack, asked for once, the first time a pixel format is
// needed; the rendering contexts under the seam's handles; the swap interval; entry points;
// and why the last call failed. The backend gives the windows: each window's GL child
// window of the format's visual, for which the driver makes the GLX window that contexts
// are bound to and swapped on.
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
#include "bookkeeping/FailureReason.h"
#include "platform/Types.h"

namespace plat::x11 {

class GlxDriver : public core::FailureReason {
 public:
  GlxDriver(Display* display, int screen) : display_(display), screen_(screen) {}
  // Destroys the contexts that are left, before the display is closed.
  ~GlxDriver();
  GlxDriver(const GlxDriver&) = delete;
  GlxDriver& operator=(const GlxDriver&) = delete;

  // --- Pixel formats, numbered from 1; 0 and a number there is not give 0, nullptr or false.

  // The number of formats, filling `descriptor` with format `format` when given (see
  // Backend::DescribePixelFormat).
  int Describe(int format, unsigned size, PixelFormatDescriptor* descriptor);
  // The format nearest to `wanted`; 0 when none will do.
  int Choose(const PixelFormatDescriptor& wanted);
  bool ChooseByAttributes(const int* attributes, std::span<int> formats, unsigned& count);
  bool FormatAttributes(int format, std::span<const int> attributes, std::span<int> values);
  // GLX's extensions under the WGL names; empty without formats.
  std::string Extensions();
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

  // --- Contexts; a window without a pixel format (`format` 0) has none.

  // A context of GLX's default kind, or of GLX_ARB_create_context's attributes.
  HGLRC CreateContext(int format);
  HGLRC CreateContext(int format, HGLRC share, const int* attributes);
  bool DeleteContext(HGLRC context);
  [[nodiscard]] const GLXContext* Native(HGLRC context) const { return contexts_.Find(context); }
  // Binds the context to the drawable (drawing and reading); a failure leaves the thread
  // without one.
  bool MakeCurrent(Drawable drawable, HGLRC context);
  bool Release();
  [[nodiscard]] HGLRC CurrentContext();
  bool SetSwapInterval(int interval);
  [[nodiscard]] int SwapInterval();
  // GLX's address for any name, present or not; nothing without a current context.
  [[nodiscard]] GLProc ProcAddress(const char* name);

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

  Display* display_;
  int screen_;
  Screen glx_;
  core::ContextBook<GLXContext> contexts_;
};

}  // namespace plat::x11
