// Showing a window's OpenGL frame, and drawing it once more where it missed the window's size.
#include "Win32Swap.h"

#include <cstring>

#include "Win32Backend.h"
// After <windows.h>, which it needs.
#include <GL/gl.h>

namespace plat::win32 {
namespace {

// HACK: under Wine a frame can be drawn into the drawable at its old size even after the wait
// before the paint, when the X server takes OpenGL's look at the drawable before the resize
// that Wine sent on another connection. The frame's buffer keeps that size until the swap, so
// no wait inside the frame mends it; the frame after the swap does. A few are enough: each
// goes through the message loop, where Wine hands its requests on.
constexpr int kMaxStaleRedraws = 4;

// Whether the pixel at x, y lies in the frame's buffer: reads outside it leave the destination
// as it was, so two reads into differently filled bytes agree only inside.
bool InFrame(int x, int y) {
  unsigned char first[4] = {0x00, 0x55, 0xAA, 0xFF};
  unsigned char second[4] = {0xFF, 0xAA, 0x55, 0x00};
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, first);
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, second);
  return std::memcmp(first, second, sizeof first) == 0;
}

// A frame fills the client area when its buffer's last pixel is the area's corner. Offsets in
// the pixel-pack state would move the reads off our bytes, so there the frame is taken as it is.
bool FrameFills(SIZE client) {
  for (const GLenum offset : {GL_PACK_SKIP_PIXELS, GL_PACK_SKIP_ROWS}) {
    GLint value = 0;
    glGetIntegerv(offset, &value);
    if (value != 0) return true;
  }
  const int right = client.cx - 1;
  const int top = client.cy - 1;
  return InFrame(right, top) && !InFrame(right + 1, top) && !InFrame(right, top + 1);
}

bool SameSize(SIZE a, SIZE b) { return a.cx == b.cx && a.cy == b.cy; }

}  // namespace

// Only the first frame at a new size is looked at, and not the window's first frame (there is
// no old size to miss), so a window that keeps its size reads nothing back.
bool SwapFrame(Win32Window& window, ::HDC dc) {
  RECT area{};
  ::GetClientRect(window.handle, &area);
  const SIZE client{area.right, area.bottom};
  SwapState& swaps = window.swaps;
  const bool resized = swaps.swappedSize.cx != 0 && !SameSize(client, swaps.swappedSize);
  const bool stale = resized && swaps.staleRedraws < kMaxStaleRedraws && !FrameFills(client);
  const bool shown = ::SwapBuffers(dc) != FALSE;
  if (stale) {
    ++swaps.staleRedraws;
    ::InvalidateRect(window.handle, nullptr, FALSE);
    return shown;
  }
  swaps.swappedSize = client;
  swaps.staleRedraws = 0;
  return shown;
}

bool Win32Backend::SwapBuffers(HDC dc) {
  const ::HDC handle = ToWin32<::HDC>(dc);
  Win32Window* window = connection_.Record(::WindowFromDC(handle));
  return window != nullptr ? SwapFrame(*window, handle) : ::SwapBuffers(handle) != FALSE;
}

}  // namespace plat::win32
