// What the Win32 backend keeps for the whole process: making and tearing it down, the
// records of our windows and the program's moves of them.
#include "Win32Connection.h"

#include <algorithm>
#include <utility>

#include "Win32Text.h"
#include "Win32Window.h"

namespace plat::win32 {

Win32Connection::Win32Connection()
    : instance_(GetModuleHandleA(nullptr)), wgl_(instance_), classes_(instance_), timers_(instance_) {}

Win32Connection::~Win32Connection() {
  // The controls behind windows that outlive the backend may be gone: nothing is sent to them.
  std::vector<::HWND> remaining;
  for (const auto& window : windows_) {
    window->sink = nullptr;
    remaining.push_back(window->handle);
  }
  for (const ::HWND handle : remaining) {
    if (IsWindow(handle)) DestroyWindow(handle);
  }
  windows_.clear();
}

::HWND Win32Connection::OpenWindow(const WindowParams& params, WindowSink& sink) {
  const std::string windowClass = classes_.Name(params.className, params.classStyle);
  if (windowClass.empty()) return nullptr;
  const bool hosted = params.foreignParent != 0;
  windows_.push_back(std::make_unique<Win32Window>(
      Win32Window{this, &sink, nullptr, params.parent == 0 && !hosted, hosted, {}, {}, {}, {}}));
  Win32Window* window = windows_.back().get();
  const HWND parent = hosted ? params.foreignParent : params.parent;
  // The window procedure picks the record up in WM_NCCREATE, so WM_CREATE reaches the sink
  // before CreateWindowExW returns. Top-level windows get their outer bounds, children
  // (of ours or of the host's window) their bounds in the parent's client area.
  const ::HWND created = CreateWindowExW(
      params.exStyle, WideText(windowClass).c_str(), WideText(params.caption).c_str(), params.style, params.x, params.y,
      params.width, params.height, ToWin32<::HWND>(parent), nullptr, instance_, window);
  // Had Win32 got as far as WM_NCCREATE, WM_NCDESTROY would have forgotten it already.
  if (created == nullptr) std::erase_if(windows_, [window](const auto& w) { return w.get() == window; });
  return created;
}

Win32Window* Win32Connection::Record(::HWND handle) {
  const auto it =
      std::find_if(windows_.begin(), windows_.end(), [handle](const auto& w) { return w->handle == handle; });
  return it == windows_.end() ? nullptr : it->get();
}

void Win32Connection::ForgetWindow(const Win32Window& window) {
  std::erase_if(windows_, [&window](const auto& w) { return w.get() == &window; });
}

bool Win32Connection::OwnDC(::HDC dc) { return dc != nullptr && Record(::WindowFromDC(dc)) != nullptr; }

void Win32Connection::MoveByProgram(::HWND window, int x, int y, int width, int height) {
  // Win32 reports the move back at once (WM_WINDOWPOSCHANGED); the program asked for it, so
  // it is not a move by the system.
  const ::HWND outer = std::exchange(movedByProgram_, window);
  MoveWindow(window, x, y, width, height, TRUE);
  movedByProgram_ = outer;
}

}  // namespace plat::win32
