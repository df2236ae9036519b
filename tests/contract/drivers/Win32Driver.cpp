// The contract suite's driver for the Win32 backend (under Wine in CI): the user's and the
// window system's actions are the system's own calls, time is the real clock.
#include <thread>

#include "ContractDriver.h"
// After the platform headers: <windows.h> makes the style names macros (with the same values).
#include <windows.h>

namespace contract {
namespace {

::HWND Win(plat::HWND handle) { return reinterpret_cast<::HWND>(handle); }

class Win32Driver final : public Driver {
 public:
  [[nodiscard]] std::string Name() const override { return "win32"; }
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
};

}  // namespace

Driver& TheDriver() {
  static Win32Driver driver;
  return driver;
}

}  // namespace contract
