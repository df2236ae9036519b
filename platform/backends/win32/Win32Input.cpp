// The Win32 backend's input: the mouse, wheel, key, character and focus messages to the
// sinks, the pointer coming over a window (WM_MOUSEMOVE) and leaving it (TrackMouseEvent),
// the capture and focus calls, and the system's cursors through WM_SETCURSOR.
#include "Win32Input.h"

#include <algorithm>
#include <iterator>

#include "Win32Backend.h"
#include "platform/Cursors.h"
// After the platform headers; see Win32Api.h.
#include <windowsx.h>

namespace plat::win32 {
namespace {

TShiftState AltState() { return GetKeyState(VK_MENU) < 0 ? ssAlt : 0U; }

// The shift state of a mouse message's key flags, and Alt, which they leave out.
TShiftState MouseShift(WPARAM keys) {
  TShiftState shift = AltState();
  if ((keys & MK_SHIFT) != 0) shift |= ssShift;
  if ((keys & MK_CONTROL) != 0) shift |= ssCtrl;
  if ((keys & MK_LBUTTON) != 0) shift |= ssLeft;
  if ((keys & MK_RBUTTON) != 0) shift |= ssRight;
  if ((keys & MK_MBUTTON) != 0) shift |= ssMiddle;
  return shift;
}

TShiftState KeyShift() {
  TShiftState shift = AltState();
  if (GetKeyState(VK_SHIFT) < 0) shift |= ssShift;
  if (GetKeyState(VK_CONTROL) < 0) shift |= ssCtrl;
  if (GetKeyState(VK_LBUTTON) < 0) shift |= ssLeft;
  if (GetKeyState(VK_RBUTTON) < 0) shift |= ssRight;
  if (GetKeyState(VK_MBUTTON) < 0) shift |= ssMiddle;
  return shift;
}

struct Shape {
  int cursor;
  const char* system;
};

const Shape kShapes[] = {
    {crArrow, IDC_ARROW},          {crCross, IDC_CROSS},
    {crIBeam, IDC_IBEAM},          {crSizeNESW, IDC_SIZENESW},
    {crSizeNS, IDC_SIZENS},        {crSizeNWSE, IDC_SIZENWSE},
    {crSizeWE, IDC_SIZEWE},        {crUpArrow, IDC_UPARROW},
    {crHourGlass, IDC_WAIT},       {crNo, IDC_NO},
    {crAppStart, IDC_APPSTARTING}, {crHelp, IDC_HELP},
    {crHandPoint, IDC_HAND},       {crSizeAll, IDC_SIZEALL},
};

// crNone hides the pointer; crDefault and numbers without a shape show the arrow.
HCURSOR SystemCursor(int cursor) {
  if (cursor == crNone) return nullptr;
  const auto* shape =
      std::find_if(std::begin(kShapes), std::end(kShapes), [cursor](const Shape& s) { return s.cursor == cursor; });
  return LoadCursorA(nullptr, shape != std::end(kShapes) ? shape->system : IDC_ARROW);
}

void HandleButton(Win32Window& window, UINT message, WPARAM wParam, LPARAM lParam) {
  TMouseButton button = mbLeft;
  if (message >= WM_RBUTTONDOWN && message <= WM_RBUTTONDBLCLK) button = mbRight;
  if (message >= WM_MBUTTONDOWN && message <= WM_MBUTTONDBLCLK) button = mbMiddle;
  if (message >= WM_XBUTTONDOWN && message <= WM_XBUTTONDBLCLK) {
    button = GET_XBUTTON_WPARAM(wParam) == XBUTTON2 ? mbExtra2 : mbExtra1;
  }
  const bool up =
      message == WM_LBUTTONUP || message == WM_RBUTTONUP || message == WM_MBUTTONUP || message == WM_XBUTTONUP;
  const bool doubled = message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK || message == WM_MBUTTONDBLCLK ||
                       message == WM_XBUTTONDBLCLK;
  const TShiftState shift = MouseShift(GET_KEYSTATE_WPARAM(wParam)) | (doubled ? ssDouble : 0U);
  const int x = GET_X_LPARAM(lParam);
  const int y = GET_Y_LPARAM(lParam);
  if (up) {
    window.sink->MouseUp(button, shift, x, y);
  } else {
    window.sink->MouseDown(button, shift, x, y);
  }
}

void HandleMove(Win32Window& window, WPARAM wParam, LPARAM lParam) {
  InputTracking& input = window.connection->Input();
  if (input.hover != window.handle) {
    // The window left has its WM_MOUSELEAVE still to come; its sink hears of it now, first.
    Win32Window* left = input.hover != nullptr ? window.connection->Record(input.hover) : nullptr;
    if (left != nullptr) left->sink->MouseLeave();
    input.hover = window.handle;
    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, window.handle, 0};
    TrackMouseEvent(&track);
    window.sink->MouseEnter();
  }
  window.sink->MouseMove(MouseShift(wParam), GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
}

void HandleWheel(Win32Window& window, bool horizontal, WPARAM wParam) {
  // The wheel's message goes to the window with the focus, at a place on the screen; it
  // belongs to the window with the capture, else to the window under the pointer.
  // HACK: Wine gives WM_MOUSEHWHEEL no place (0, 0); the message's own place is the same
  // as the one that Windows puts into both.
  const DWORD at = GetMessagePos();
  POINT place{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
  const ::HWND capture = ::GetCapture();
  const ::HWND under = capture != nullptr ? capture : WindowFromPoint(place);
  Win32Window* target = under != nullptr ? window.connection->Record(under) : nullptr;
  if (target == nullptr) target = &window;
  ScreenToClient(target->handle, &place);
  target->sink->MouseWheel(horizontal, GET_WHEEL_DELTA_WPARAM(wParam), MouseShift(GET_KEYSTATE_WPARAM(wParam)), place.x,
                           place.y);
}

void HandleKey(Win32Window& window, UINT message, WPARAM wParam) {
  // VK_PACKET carries a character that no key typed (SendInput's); it comes as WM_CHAR.
  if (wParam == VK_PACKET) return;
  const auto key = static_cast<unsigned short>(wParam);
  if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) {
    window.connection->Input().keyTaken = window.sink->KeyDown(key, KeyShift());
  } else {
    window.sink->KeyUp(key, KeyShift());
  }
}

void HandleChar(Win32Window& window, WPARAM wParam) {
  const auto unit = static_cast<wchar_t>(wParam);
  if (IS_HIGH_SURROGATE(unit)) {
    window.input.highSurrogate = unit;
    return;
  }
  char32_t character = unit;
  if (IS_LOW_SURROGATE(unit) && window.input.highSurrogate != 0) {
    character = 0x10000 + ((static_cast<char32_t>(window.input.highSurrogate) - 0xD800) << 10) + (unit - 0xDC00);
  }
  window.input.highSurrogate = 0;
  window.sink->Char(character);
}

// Over the client area of this very window the pointer shows its shape; elsewhere (a frame,
// a child) the system's default choice stands.
bool HandleSetCursor(Win32Window& window, WPARAM wParam, LPARAM lParam) {
  if (reinterpret_cast<::HWND>(wParam) != window.handle || LOWORD(lParam) != HTCLIENT) return false;
  ::SetCursor(SystemCursor(window.input.cursor));
  return true;
}

}  // namespace

bool HandleInput(Win32Window& window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  result = 0;
  if ((message >= WM_LBUTTONDOWN && message <= WM_MBUTTONDBLCLK) ||
      (message >= WM_XBUTTONDOWN && message <= WM_XBUTTONDBLCLK)) {
    HandleButton(window, message, wParam, lParam);
    // The side buttons' messages want TRUE.
    if (message >= WM_XBUTTONDOWN) result = TRUE;
    return true;
  }
  switch (message) {
    case WM_MOUSEMOVE:
      HandleMove(window, wParam, lParam);
      return true;
    case WM_MOUSELEAVE:
      if (::HWND& hover = window.connection->Input().hover; hover == window.handle) {
        hover = nullptr;
        window.sink->MouseLeave();
      }
      return true;
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
      HandleWheel(window, message == WM_MOUSEHWHEEL, wParam);
      return true;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
      HandleKey(window, message, wParam);
      // Alt and F10 keep the system's meaning (Alt+F4 closes).
      return message == WM_KEYDOWN || message == WM_KEYUP;
    case WM_CHAR:
      HandleChar(window, wParam);
      return true;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      window.sink->FocusChanged(message == WM_SETFOCUS);
      return true;
    case WM_SETCURSOR:
      result = TRUE;
      return HandleSetCursor(window, wParam, lParam);
    default:
      return false;
  }
}

void SetCursorShape(Win32Window& window, int cursor) {
  window.input.cursor = cursor;
  // The pointer over the window shows the new shape at once, not at its next move.
  POINT place{};
  if (GetCursorPos(&place) != FALSE && WindowFromPoint(place) == window.handle) ::SetCursor(SystemCursor(cursor));
}

HWND Win32Backend::SetCapture(HWND window) {
  if (Record(window) == nullptr) return 0;
  return FromWin32(::SetCapture(ToWin32<::HWND>(window)));
}

bool Win32Backend::ReleaseCapture() { return ::ReleaseCapture() != FALSE; }

HWND Win32Backend::GetCapture() {
  const ::HWND capture = ::GetCapture();
  return capture != nullptr && connection_.Record(capture) != nullptr ? FromWin32(capture) : 0;
}

HWND Win32Backend::SetFocus(HWND window) {
  if (window != 0 && Record(window) == nullptr) return 0;
  const ::HWND previous = ::SetFocus(ToWin32<::HWND>(window));
  return previous != nullptr && connection_.Record(previous) != nullptr ? FromWin32(previous) : 0;
}

HWND Win32Backend::GetFocus() {
  const ::HWND focus = ::GetFocus();
  return focus != nullptr && connection_.Record(focus) != nullptr ? FromWin32(focus) : 0;
}

bool Win32Backend::SetNativeWindowCursor(HWND window, int cursor) {
  Win32Window* record = Record(window);
  if (record == nullptr) return false;
  SetCursorShape(*record, cursor);
  return true;
}

}  // namespace plat::win32
