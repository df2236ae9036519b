// The one interface of the GL drivers (GLX, EGL, the testing one): pixel formats, contexts,
// make-current, swap, swap interval, entry points, the largest frame and the reason of the
// last refusal. The books' Win32-named operations (GLForwardingBackend) find the window of a
// device context and hand its surface here, so that no backend writes those forwards again.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "FailureReason.h"
#include "platform/Types.h"

namespace plat::core {

// What a window draws on, as its backend gives it: the device context it was found by, the
// pixel format the window took (0 before), and the backend's own drawable (a GLX window, an
// EGL surface), which only the backend's driver reads.
struct GLSurface {
  HDC dc = 0;
  int pixelFormat = 0;
  std::uintptr_t drawable = 0;
};

// Each operation answers as its Win32-named counterpart in Backend.h does; a null surface
// stands for an unknown device context. A refusal keeps its reason (FailureReason).
class GLDriver : public FailureReason {
 public:
  GLDriver() = default;
  GLDriver(const GLDriver&) = delete;
  GLDriver& operator=(const GLDriver&) = delete;
  virtual ~GLDriver() = default;

  // --- Pixel formats, numbered from 1.
  virtual int DescribeFormat(const GLSurface* surface, int format, unsigned size,
                             PixelFormatDescriptor* descriptor) = 0;
  virtual int ChooseFormat(const GLSurface* surface, const PixelFormatDescriptor* wanted) = 0;
  virtual bool ChooseFormats(const GLSurface* surface, const int* attributes, std::span<int> formats,
                             unsigned& count) = 0;
  virtual bool FormatAttributes(const GLSurface* surface, int format, std::span<const int> attributes,
                                std::span<int> values) = 0;
  virtual std::string Extensions(const GLSurface* surface) = 0;

  // --- Contexts; `attributes` are WGL_ARB_create_context's, 0-ended.
  virtual HGLRC CreateContext(const GLSurface* surface) = 0;
  virtual HGLRC CreateContext(const GLSurface* surface, HGLRC share, const int* attributes) = 0;
  virtual bool DeleteContext(HGLRC context) = 0;
  [[nodiscard]] virtual bool HasContext(HGLRC context) const = 0;
  // Context 0 releases the current one.
  virtual bool MakeCurrent(const GLSurface* surface, HGLRC context) = 0;
  [[nodiscard]] virtual HGLRC CurrentContext() const = 0;
  [[nodiscard]] virtual HDC CurrentDC() const = 0;

  // --- The swap; the swap interval of the current context, on `current`, the surface of
  // its device context (null when that is unknown); entry points; the largest frame.
  virtual bool Swap(const GLSurface* surface) = 0;
  virtual bool SetSwapInterval(const GLSurface* current, int interval) = 0;
  [[nodiscard]] virtual int SwapInterval(const GLSurface* current) = 0;
  [[nodiscard]] virtual GLProc ProcAddress(const char* name) = 0;
  [[nodiscard]] virtual TSize MaxDrawableSize(const GLSurface* surface, HGLRC context) = 0;
};

}  // namespace plat::core
