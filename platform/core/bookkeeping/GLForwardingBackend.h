// The books' backend with the Win32-named OpenGL operations written once: each finds the
// window of the device context, asks the backend for what it draws on, and hands that to
// the backend's GL driver (GLDriver.h). A backend gives its driver and each window's surface,
// and adds what its window system needs around binding and presenting.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "BookkeepingBackend.h"
#include "GLDriver.h"

namespace plat::core {

class GLForwardingBackend : public BookkeepingBackend {
 public:
  int DescribePixelFormat(HDC dc, int format, unsigned size, PixelFormatDescriptor* descriptor) override;
  int ChoosePixelFormat(HDC dc, const PixelFormatDescriptor* descriptor) override;
  bool wglChoosePixelFormatARB(HDC dc, const int* attributes, std::span<int> formats, unsigned& count) override;
  bool wglGetPixelFormatAttribivARB(HDC dc, int format, std::span<const int> attributes,
                                    std::span<int> values) override;
  std::string wglGetExtensionsStringARB(HDC dc) override;
  HGLRC wglCreateContext(HDC dc) override;
  HGLRC wglCreateContextAttribsARB(HDC dc, HGLRC share, const int* attributes) override;
  bool wglDeleteContext(HGLRC context) override;
  bool wglMakeCurrent(HDC dc, HGLRC context) override;
  HGLRC wglGetCurrentContext() override;
  HDC wglGetCurrentDC() override;
  bool SwapBuffers(HDC dc) override;
  bool wglSwapIntervalEXT(int interval) override;
  int wglGetSwapIntervalEXT() override;
  GLProc wglGetProcAddress(const char* name) override;
  TSize GetMaxDrawableSize(HDC dc, HGLRC context) override;
  std::string LastErrorText() override;

 protected:
  using BookkeepingBackend::BookkeepingBackend;

  [[nodiscard]] virtual GLDriver& GL() = 0;
  // What the window draws on now.
  [[nodiscard]] virtual GLSurface SurfaceOf(WindowRecord& window) = 0;
  // A known context is about to be made current on the window: what the surface needs first.
  virtual void PrepareToBind(WindowRecord& /*window*/) {}
  // The window's back buffer was presented.
  virtual void Presented(WindowRecord& /*window*/) {}

 private:
  // The surface of the device context's window; nullopt for an unknown device context.
  [[nodiscard]] std::optional<GLSurface> SurfaceByDC(HDC dc);
};

}  // namespace plat::core
