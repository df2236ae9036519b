// OpenGL through WGL for the Win32 backend: a device context's pixel formats (GDI's calls),
// the WGL_ARB and WGL_EXT extensions of the system's OpenGL driver, reached the way WGL allows
// (through a hidden window with a plain pixel format and a context made current for the
// moment it takes to ask for their entry points), contexts, make-current, the buffer swap,
// the swap interval, entry points, the largest viewport and why the last call failed. The
// system keeps the books: handles are Win32's, cast to integers.
#pragma once

#include <span>
#include <string>

#include "bookkeeping/FailureReason.h"
#include "platform/Types.h"
// After the platform headers; see Win32Api.h.
#include "Win32Api.h"
#include "Win32Handles.h"

namespace plat::win32 {

class WglDriver : public core::FailureReason {
 public:
  // `instance` registers the hidden window's class.
  explicit WglDriver(HINSTANCE instance) : instance_(instance) {}

  // --- Pixel formats of a device context.
  int Describe(::HDC dc, int format, unsigned size, PixelFormatDescriptor* descriptor);
  int Choose(::HDC dc, const PixelFormatDescriptor& wanted);
  bool SetFormat(::HDC dc, int format, const PixelFormatDescriptor* descriptor);
  [[nodiscard]] std::string Extensions();
  bool ChooseByAttributes(::HDC dc, const int* attributes, std::span<int> formats, unsigned& count);
  bool FormatAttributes(::HDC dc, int format, std::span<const int> attributes, std::span<int> values);

  // --- Contexts.
  HGLRC CreateContext(::HDC dc);
  HGLRC CreateContext(::HDC dc, HGLRC share, const int* attributes);
  bool SetSwapInterval(int interval);
  [[nodiscard]] int SwapInterval();
  [[nodiscard]] GLProc ProcAddress(const char* name);
  // The largest viewport of `context`, asked of it on `dc`; the thread's current context is
  // put back.
  [[nodiscard]] TSize MaxViewport(::HDC dc, HGLRC context);

 private:
  // The WGL extensions' entry points, which wglGetProcAddress gives only while a context is
  // current: found once, through a hidden window of their own.
  struct WglExtensions {
    bool loaded = false;
    std::string names;
    BOOL(WINAPI* choosePixelFormat)(::HDC, const int*, const FLOAT*, UINT, int*, UINT*) = nullptr;
    BOOL(WINAPI* getPixelFormatAttribiv)(::HDC, int, int, UINT, const int*, int*) = nullptr;
    ::HGLRC(WINAPI* createContextAttribs)(::HDC, ::HGLRC, const int*) = nullptr;
    BOOL(WINAPI* swapInterval)(int) = nullptr;
    int(WINAPI* getSwapInterval)() = nullptr;
  };
  const WglExtensions& Wgl();
  void LoadWglExtensions(::HDC dc);
  // Keeps the system's text for the error of the call that just failed and gives `result`.
  template <class T>
  T Failed(T result) {
    return Fail(WglErrorText(GetLastError()), result);
  }
  static std::string WglErrorText(DWORD error);

  HINSTANCE instance_;
  WglExtensions wgl_;
};

}  // namespace plat::win32
