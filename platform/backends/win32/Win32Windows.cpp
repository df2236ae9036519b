// Native windows of the Win32 backend: creation with the control's style and class style,
// destruction, showing, moving, titles, style words, invalidation, the paint bracket and fills.
#include <string>

#include "Win32Backend.h"
#include "Win32Text.h"

namespace plat::win32 {

HWND Win32Backend::CreateNativeWindow(const WindowParams& params, WindowSink& sink) {
  // A window with a parent is a child: Win32 would make an owned top-level window of it,
  // which the other window systems have no such thing as.
  if (params.parent != 0 && (params.style & WS_CHILD) == 0) return 0;
  // Inside another program's window it is a child there and the root of its tree here.
  // (Win32 itself refuses a parent window that is gone.)
  if (params.foreignParent != 0 && (params.parent != 0 || (params.style & WS_CHILD) == 0)) return 0;
  return FromWin32(connection_.OpenWindow(params, sink));
}

// Win32 sends WM_DESTROY to the window and then to its descendants, and WM_NCDESTROY to all.
void Win32Backend::DestroyNativeWindow(HWND window) {
  if (Record(window) != nullptr) DestroyWindow(ToWin32<::HWND>(window));
}

void Win32Backend::ShowNativeWindow(HWND window, bool visible) {
  const Win32Window* record = Record(window);
  if (record == nullptr) return;
  ShowWindow(record->handle, !visible ? SW_HIDE : record->topLevel ? ShowCommand(*record) : SW_SHOW);
}

void Win32Backend::MoveNativeWindow(HWND window, int x, int y, int width, int height) {
  connection_.MoveByProgram(ToWin32<::HWND>(window), x, y, width, height);
}

void Win32Backend::SetNativeWindowText(HWND window, std::string_view text) {
  SetWindowTextW(ToWin32<::HWND>(window), WideText(text).c_str());
}

TRect Win32Backend::GetClientRect(HWND window) {
  RECT client{};
  if (::GetClientRect(ToWin32<::HWND>(window), &client) == FALSE) return {};
  return TRect{client.left, client.top, client.right, client.bottom};
}

std::uint32_t Win32Backend::GetWindowLongA(HWND window, int index) {
  return static_cast<std::uint32_t>(::GetWindowLongA(ToWin32<::HWND>(window), index));
}

std::uint32_t Win32Backend::SetWindowLongA(HWND window, int index, std::uint32_t value) {
  return static_cast<std::uint32_t>(::SetWindowLongA(ToWin32<::HWND>(window), index, static_cast<LONG>(value)));
}

bool Win32Backend::InvalidateRect(HWND window, const TRect* rect, bool erase) {
  // Not for a window of another program, nor for 0, which Win32 takes as "every window".
  if (Record(window) == nullptr) return false;
  RECT area{};
  if (rect != nullptr) area = RECT{rect->Left, rect->Top, rect->Right, rect->Bottom};
  return ::InvalidateRect(ToWin32<::HWND>(window), rect != nullptr ? &area : nullptr, erase ? TRUE : FALSE) != FALSE;
}

HDC Win32Backend::BeginPaint(HWND window) {
  Win32Window* record = Record(window);
  return record != nullptr ? BeginWindowPaint(*record) : 0;
}

void Win32Backend::EndPaint(HWND window) {
  if (Win32Window* record = Record(window)) EndWindowPaint(*record);
}

void Win32Backend::FillRect(HDC dc, const TRect& rect, TColor rgb) {
  // TColor and COLORREF share the 0x00BBGGRR layout.
  const HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(rgb & 0x00FFFFFF));
  if (brush == nullptr) return;
  const RECT area{rect.Left, rect.Top, rect.Right, rect.Bottom};
  ::FillRect(ToWin32<::HDC>(dc), &area, brush);
  ::DeleteObject(brush);
}

}  // namespace plat::win32
