// Native windows of the Win32 backend: window classes, creation with the control's style and
// class style, destruction, showing, moving, titles, style words and the paint bracket.
#include <algorithm>
#include <string>
#include <utility>

#include "Win32Backend.h"

namespace plat::win32 {
std::string Win32Backend::WindowClass(const std::string& className, std::uint32_t classStyle) {
  const auto key = std::make_pair(className, classStyle);
  if (const auto it = classes_.find(key); it != classes_.end()) return it->second;
  // Win32 keeps one style per class name: the same name with another style gets a name of its own.
  const bool taken = std::any_of(classes_.begin(), classes_.end(),
                                 [&className](const auto& entry) { return entry.second == className; });
  const std::string name = taken ? className + "." + std::to_string(classStyle) : className;
  // A class registered through the wide call makes Unicode windows: their captions and
  // messages carry UTF-16.
  const std::wstring wideName = WideText(name);
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = classStyle;
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance_;
  windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  // No background brush: the control erases its background itself, in WM_ERASEBKGND.
  windowClass.hbrBackground = nullptr;
  windowClass.lpszClassName = wideName.c_str();
  if (RegisterClassExW(&windowClass) == 0) return {};
  classes_.emplace(key, name);
  return name;
}

HWND Win32Backend::CreateNativeWindow(const WindowParams& params, WindowSink& sink) {
  // A window with a parent is a child: Win32 would make an owned top-level window of it,
  // which the other window systems have no such thing as.
  if (params.parent != 0 && (params.style & WS_CHILD) == 0) return 0;
  // Not yet inside another program's window: the seam's books of it are not written here.
  if (params.foreignParent != 0) return 0;
  const std::string windowClass = WindowClass(params.className, params.classStyle);
  if (windowClass.empty()) return 0;
  windows_.push_back(std::make_unique<Win32Window>(Win32Window{this, &sink, nullptr, params.parent == 0}));
  Win32Window* window = windows_.back().get();
  // The window procedure picks the record up in WM_NCCREATE, so WM_CREATE reaches the sink
  // before CreateWindowExW returns. Top-level windows get their outer bounds, children
  // their bounds in the parent's client area.
  const ::HWND created = CreateWindowExW(
      params.exStyle, WideText(windowClass).c_str(), WideText(params.caption).c_str(), params.style, params.x, params.y,
      params.width, params.height, ToWin32<::HWND>(params.parent), nullptr, instance_, window);
  if (created == nullptr) {
    // Had Win32 got as far as WM_NCCREATE, WM_NCDESTROY would have forgotten it already.
    std::erase_if(windows_, [window](const auto& w) { return w.get() == window; });
    return 0;
  }
  return FromWin32(created);
}

// Win32 sends WM_DESTROY to the window and then to its descendants, and WM_NCDESTROY to all.
void Win32Backend::DestroyNativeWindow(HWND window) {
  if (Record(ToWin32<::HWND>(window)) != nullptr) DestroyWindow(ToWin32<::HWND>(window));
}

void Win32Backend::ShowNativeWindow(HWND window, bool visible) {
  const Win32Window* record = Record(ToWin32<::HWND>(window));
  if (record == nullptr) return;
  ShowWindow(record->handle, !visible ? SW_HIDE : record->topLevel ? ShowCommand(*record) : SW_SHOW);
}

void Win32Backend::MoveNativeWindow(HWND window, int x, int y, int width, int height) {
  // Win32 reports the move back at once (WM_WINDOWPOSCHANGED); the program asked for it, so
  // it is not a move by the system.
  const ::HWND outer = std::exchange(movedByProgram_, ToWin32<::HWND>(window));
  MoveWindow(ToWin32<::HWND>(window), x, y, width, height, TRUE);
  movedByProgram_ = outer;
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
  if (Record(ToWin32<::HWND>(window)) == nullptr) return false;
  RECT area{};
  if (rect != nullptr) area = RECT{rect->Left, rect->Top, rect->Right, rect->Bottom};
  return ::InvalidateRect(ToWin32<::HWND>(window), rect != nullptr ? &area : nullptr, erase ? TRUE : FALSE) != FALSE;
}

HDC Win32Backend::BeginPaint(HWND window) {
  Win32Window* record = Record(ToWin32<::HWND>(window));
  if (record == nullptr) return 0;
  PAINTSTRUCT paint{};
  // Sends WM_ERASEBKGND first when the update region asks for an erase.
  const ::HDC dc = ::BeginPaint(record->handle, &paint);
  if (dc == nullptr) return 0;
  paints_.emplace_back(record->handle, paint);
  ++record->paintsBegun;
  return FromWin32(dc);
}

void Win32Backend::EndPaint(HWND window) {
  const ::HWND handle = ToWin32<::HWND>(window);
  const auto open =
      std::find_if(paints_.rbegin(), paints_.rend(), [handle](const auto& p) { return p.first == handle; });
  if (open == paints_.rend()) return;
  ::EndPaint(handle, &open->second);
  paints_.erase(std::next(open).base());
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
