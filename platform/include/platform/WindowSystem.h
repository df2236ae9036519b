// The window-system operations under their Win32 names, forwarded to the backend in use, so
// that a control's code reads like its algorithm on every window system. Each gives what the
// Backend operation of its name gives; without an installed backend each raises Exception.
#pragma once

#include "platform/Backend.h"

namespace plat {

// A window's device context, its style words and its update region.
// @{
inline HDC GetDC(HWND window) { return CurrentBackend().GetDC(window); }
inline int ReleaseDC(HWND window, HDC dc) { return CurrentBackend().ReleaseDC(window, dc); }
inline std::uint32_t GetWindowLongA(HWND window, int index) { return CurrentBackend().GetWindowLongA(window, index); }
inline std::uint32_t SetWindowLongA(HWND window, int index, std::uint32_t value) {
  return CurrentBackend().SetWindowLongA(window, index, value);
}
inline bool InvalidateRect(HWND window, const TRect* rect, bool erase) {
  return CurrentBackend().InvalidateRect(window, rect, erase);
}
// @}
// The pixel formats and palettes of a device context.
// @{
inline int DescribePixelFormat(HDC dc, int format, unsigned size, PixelFormatDescriptor* descriptor) {
  return CurrentBackend().DescribePixelFormat(dc, format, size, descriptor);
}
inline int ChoosePixelFormat(HDC dc, const PixelFormatDescriptor* descriptor) {
  return CurrentBackend().ChoosePixelFormat(dc, descriptor);
}
inline bool SetPixelFormat(HDC dc, int format, const PixelFormatDescriptor* descriptor) {
  return CurrentBackend().SetPixelFormat(dc, format, descriptor);
}
inline HPALETTE CreatePalette(const LogPalette* palette) { return CurrentBackend().CreatePalette(palette); }
inline HPALETTE SelectPalette(HDC dc, HPALETTE palette, bool forceBackground) {
  return CurrentBackend().SelectPalette(dc, palette, forceBackground);
}
inline unsigned RealizePalette(HDC dc) { return CurrentBackend().RealizePalette(dc); }
inline bool DeleteObject(HPALETTE object) { return CurrentBackend().DeleteObject(object); }
// @}
// OpenGL rendering contexts, the buffer swap and the largest frame.
// @{
inline HGLRC wglCreateContext(HDC dc) { return CurrentBackend().wglCreateContext(dc); }
inline bool wglDeleteContext(HGLRC context) { return CurrentBackend().wglDeleteContext(context); }
inline bool wglMakeCurrent(HDC dc, HGLRC context) { return CurrentBackend().wglMakeCurrent(dc, context); }
inline HGLRC wglGetCurrentContext() { return CurrentBackend().wglGetCurrentContext(); }
inline bool SwapBuffers(HDC dc) { return CurrentBackend().SwapBuffers(dc); }
inline TSize GetMaxDrawableSize(HDC dc, HGLRC context) { return CurrentBackend().GetMaxDrawableSize(dc, context); }
// @}

// The attribute-list operations of pixel formats and contexts, and why the last call failed.
// @{
inline std::string wglGetExtensionsStringARB(HDC dc) { return CurrentBackend().wglGetExtensionsStringARB(dc); }
inline bool wglChoosePixelFormatARB(HDC dc, const int* attributes, std::span<int> formats, unsigned& count) {
  return CurrentBackend().wglChoosePixelFormatARB(dc, attributes, formats, count);
}
inline bool wglGetPixelFormatAttribivARB(HDC dc, int format, std::span<const int> attributes, std::span<int> values) {
  return CurrentBackend().wglGetPixelFormatAttribivARB(dc, format, attributes, values);
}
inline int GetPixelFormat(HDC dc) { return CurrentBackend().GetPixelFormat(dc); }
inline HGLRC wglCreateContextAttribsARB(HDC dc, HGLRC share, const int* attributes) {
  return CurrentBackend().wglCreateContextAttribsARB(dc, share, attributes);
}
inline bool wglSwapIntervalEXT(int interval) { return CurrentBackend().wglSwapIntervalEXT(interval); }
inline int wglGetSwapIntervalEXT() { return CurrentBackend().wglGetSwapIntervalEXT(); }
inline GLProc wglGetProcAddress(const char* name) { return CurrentBackend().wglGetProcAddress(name); }
inline HDC wglGetCurrentDC() { return CurrentBackend().wglGetCurrentDC(); }
// The screen's pixels per inch (GetDeviceCaps' LOGPIXELSY), for what is sized in points.
inline int ScreenResolution() { return CurrentBackend().ScreenResolution(); }
inline std::string LastErrorText() { return CurrentBackend().LastErrorText(); }
// @}

}  // namespace plat
