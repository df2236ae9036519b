// The contract suite's driver for the Win32 backend (under Wine in CI): the user's and the
// window system's actions are the system's own calls (SendInput for the pointer and keys),
// time is the real clock.
#include <thread>

#include "ContractDriver.h"
// After the platform headers: <windows.h> makes the style names macros (with the same values).
#include <windows.h>

namespace contract {
namespace {

::HWND Win(plat::HWND handle) { return reinterpret_cast<::HWND>(handle); }

void Send(INPUT input) { SendInput(1, &input, sizeof input); }

INPUT MouseInput(DWORD flags, DWORD data = 0) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  input.mi.mouseData = data;
  return input;
}

INPUT KeyInput(WORD key, WORD unit, DWORD flags) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.wScan = unit;
  input.ki.dwFlags = flags;
  return input;
}

void TypeUnit(wchar_t unit) {
  Send(KeyInput(0, unit, KEYEVENTF_UNICODE));
  Send(KeyInput(0, unit, KEYEVENTF_UNICODE | KEYEVENTF_KEYUP));
}

class Win32Driver final : public Driver {
 public:
  [[nodiscard]] std::string Name() const override { return "win32"; }
  [[nodiscard]] bool DrivenByHost() const override { return false; }
  [[nodiscard]] std::unique_ptr<plat::Backend> MakeBackend() override { return plat::CreateSystemBackend(); }

  void RequestClose(plat::Backend& /*backend*/, plat::HWND window) override {
    PostMessageA(Win(window), WM_CLOSE, 0, 0);
  }
  void RequestCloseAfter(plat::Backend& /*backend*/, plat::HWND window, Milliseconds delay) override {
    std::thread([window, delay] {
      std::this_thread::sleep_for(delay);
      PostMessageA(Win(window), WM_CLOSE, 0, 0);
    }).detach();
  }
  void Expose(plat::Backend& /*backend*/, plat::HWND window, const plat::TRect& area) override {
    const RECT rect{area.Left, area.Top, area.Right, area.Bottom};
    RedrawWindow(Win(window), &rect, nullptr, RDW_INVALIDATE | RDW_ERASE);
  }
  // Win32 destroys a window only on its own thread: the call is the system's, not the backend's.
  void DestroyBySystem(plat::Backend& /*backend*/, plat::HWND window) override { DestroyWindow(Win(window)); }
  void MoveBySystem(plat::Backend& /*backend*/, plat::HWND window, int x, int y, int width, int height) override {
    SetWindowPos(Win(window), nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  void Busy(plat::Backend& /*backend*/, Milliseconds duration) override { Sleep(static_cast<DWORD>(duration.count())); }
  [[nodiscard]] Milliseconds Now(plat::Backend& /*backend*/) override {
    return std::chrono::duration_cast<Milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
  }
  [[nodiscard]] bool QueuesMoves() const override { return false; }
  [[nodiscard]] plat::TBounds SystemBounds(plat::Backend& /*backend*/, plat::HWND window) override {
    RECT r{};
    GetWindowRect(Win(window), &r);
    if (const ::HWND parent = GetParent(Win(window))) MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return plat::TBounds{r.left, r.top, r.right - r.left, r.bottom - r.top};
  }
  // What the window answers when the system asks it, as it does before the user sizes it.
  [[nodiscard]] std::pair<plat::TSize, plat::TSize> SystemConstraints(plat::Backend& /*backend*/,
                                                                      plat::HWND window) override {
    MINMAXINFO info{};
    SendMessageA(Win(window), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    return {plat::TSize{info.ptMinTrackSize.x, info.ptMinTrackSize.y},
            plat::TSize{info.ptMaxTrackSize.x, info.ptMaxTrackSize.y}};
  }
  [[nodiscard]] std::unique_ptr<plat::Backend> MakeBackendAtResolution(int /*dpi*/) override { return nullptr; }
  [[nodiscard]] plat::TBounds Screen() override {
    return plat::TBounds{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  }
  [[nodiscard]] std::optional<Milliseconds> ProcessorTime() override {
    FILETIME created{};
    FILETIME exited{};
    FILETIME kernel{};
    FILETIME user{};
    if (GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user) == FALSE) return std::nullopt;
    auto ticks = [](const FILETIME& t) { return (static_cast<long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
    return Milliseconds((ticks(kernel) + ticks(user)) / 10000);
  }

  // The system's own input (SendInput), which it queues at once.
  void MovePointer(plat::Backend& /*backend*/, plat::HWND window, int x, int y) override {
    POINT place{x, y};
    ClientToScreen(Win(window), &place);
    // Absolute places run from 0 to 65535 across the screen.
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    INPUT input = MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE);
    input.mi.dx = static_cast<LONG>((place.x * 65536 + width - 1) / width);
    input.mi.dy = static_cast<LONG>((place.y * 65536 + height - 1) / height);
    Send(input);
  }
  void PressButton(plat::Backend& /*backend*/, plat::TMouseButton button, bool down) override {
    switch (button) {
      case plat::mbLeft:
        return Send(MouseInput(down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP));
      case plat::mbRight:
        return Send(MouseInput(down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP));
      case plat::mbMiddle:
        return Send(MouseInput(down ? MOUSEEVENTF_MIDDLEDOWN : MOUSEEVENTF_MIDDLEUP));
      case plat::mbExtra1:
      case plat::mbExtra2:
        return Send(
            MouseInput(down ? MOUSEEVENTF_XDOWN : MOUSEEVENTF_XUP, button == plat::mbExtra1 ? XBUTTON1 : XBUTTON2));
    }
  }
  void TurnWheel(plat::Backend& /*backend*/, int notches, bool horizontal) override {
    Send(MouseInput(horizontal ? MOUSEEVENTF_HWHEEL : MOUSEEVENTF_WHEEL, static_cast<DWORD>(notches * WHEEL_DELTA)));
  }
  void PressKey(plat::Backend& /*backend*/, unsigned short key, bool down) override {
    Send(KeyInput(key, 0, down ? 0 : KEYEVENTF_KEYUP));
  }
  // A key that goes down again before it went up is a repeat.
  void HoldKey(plat::Backend& /*backend*/, unsigned short key) override {
    Send(KeyInput(key, 0, 0));
    Send(KeyInput(key, 0, 0));
    Send(KeyInput(key, 0, KEYEVENTF_KEYUP));
  }
  void TypeCharacter(plat::Backend& /*backend*/, char32_t character) override {
    if (character < 0x10000) return TypeUnit(static_cast<wchar_t>(character));
    TypeUnit(static_cast<wchar_t>(0xD800 + ((character - 0x10000) >> 10)));
    TypeUnit(static_cast<wchar_t>(0xDC00 + ((character - 0x10000) & 0x3FF)));
  }
  [[nodiscard]] std::string CursorShown(plat::Backend& /*backend*/) override {
    CURSORINFO info{};
    info.cbSize = sizeof info;
    if (GetCursorInfo(&info) == FALSE) return "unknown";
    if ((info.flags & CURSOR_SHOWING) == 0 || info.hCursor == nullptr) return "none";
    return std::to_string(reinterpret_cast<std::uintptr_t>(info.hCursor));
  }
};

}  // namespace

Driver& TheDriver() {
  static Win32Driver driver;
  return driver;
}

}  // namespace contract
