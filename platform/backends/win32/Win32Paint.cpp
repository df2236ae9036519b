// The paints of one Win32 window: WM_PAINT to its sink, with the wait that lets Wine give the
// OpenGL drawable a new size first, and the paint bracket.
#include "Win32Paint.h"

#include "Win32Connection.h"
#include "Win32Handles.h"
#include "Win32Window.h"

namespace plat::win32 {
namespace {

// HACK: when a child window changes size, Wine's X11 driver resizes the X window that the
// child's OpenGL frames are drawn into, but that request reaches the X server only when the
// thread next waits for messages, and OpenGL takes the drawable's size from the server. A
// frame painted before then is drawn at the old size and shows its top rows cut off or a band
// of black; waiting a while does not help, a wait for messages does. So the first paint at a
// new size waits for them for no time, again if that wait brought another size (Wine handles
// the X server's events in it); on Windows it returns at once and changes nothing. Not before
// the window's first paint: Wine's events there would merge the paints of the first display.
void LetSizeReachDrawable(Win32Window& window) {
  for (;;) {
    RECT client{};
    ::GetClientRect(window.handle, &client);
    if (client.right == window.paints.paintedSize.cx && client.bottom == window.paints.paintedSize.cy) return;
    window.paints.paintedSize = SIZE{client.right, client.bottom};
    if (window.paints.begun == 0) return;
    MsgWaitForMultipleObjectsEx(0, nullptr, 0, QS_ALLINPUT, 0);
  }
}

}  // namespace

void HandlePaint(Win32Window& window) {
  const ::HWND handle = window.handle;
  if (SkipUnseenPaint(window)) return;
  Win32Connection& connection = *window.connection;
  const std::uint64_t begun = window.paints.begun;
  LetSizeReachDrawable(window);
  window.sink->PaintRequested();
  // A sink that did not paint would get the same WM_PAINT again at once, for ever.
  if (const Win32Window* still = connection.Record(handle); still != nullptr && still->paints.begun == begun) {
    ValidateRect(handle, nullptr);
  }
}

HDC BeginWindowPaint(Win32Window& window) {
  PAINTSTRUCT paint{};
  // Sends WM_ERASEBKGND first when the update region asks for an erase.
  const ::HDC dc = ::BeginPaint(window.handle, &paint);
  if (dc == nullptr) return 0;
  window.paints.open.push_back(paint);
  ++window.paints.begun;
  return FromWin32(dc);
}

void EndWindowPaint(Win32Window& window) {
  if (window.paints.open.empty()) return;
  ::EndPaint(window.handle, &window.paints.open.back());
  window.paints.open.pop_back();
}

}  // namespace plat::win32
