// The Win32 backend's frame: creating and tearing down the backend with its hidden timer
// window, the system's error texts, and the lookups that every topic of the backend shares.
#include "Win32Backend.h"

#include <algorithm>

#include "platform/Exceptions.h"
#include "platform/Utf8.h"

namespace plat {
namespace win32 {
namespace {

constexpr char kTimerWindowClass[] = "OGLSceneTimerWindow";

}  // namespace

std::unique_ptr<Backend> Open() { return std::make_unique<Win32Backend>(); }

std::string SystemErrorText(DWORD error) {
  char* buffer = nullptr;
  const DWORD length =
      FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, error, 0, reinterpret_cast<char*>(&buffer), 0, nullptr);
  std::string text = length != 0 ? std::string(buffer, length) : "error " + std::to_string(error);
  LocalFree(buffer);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == '.')) text.pop_back();
  return text;
}

std::wstring WideText(std::string_view text) {
  const std::string valid = ValidUtf8(text);
  const int size = static_cast<int>(valid.size());
  const int length = MultiByteToWideChar(CP_UTF8, 0, valid.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(std::max(length, 0)), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, valid.data(), size, wide.data(), length);
  return wide;
}

Win32Backend::Win32Backend() : instance_(GetModuleHandleA(nullptr)), wgl_(instance_) {
  BecomeResolutionAware();
  WNDCLASSEXA timerClass{};
  timerClass.cbSize = sizeof timerClass;
  timerClass.lpfnWndProc = TimerWindowProc;
  timerClass.hInstance = instance_;
  timerClass.lpszClassName = kTimerWindowClass;
  if (RegisterClassExA(&timerClass) == 0) {
    throw Exception("cannot register the timer window class: " + SystemErrorText(GetLastError()));
  }
  // A message-only window: it receives WM_TIMER and is never shown.
  timerWindow_ = CreateWindowExA(0, kTimerWindowClass, "", 0, 0, 0, 0, 0, win32api::kMessageOnlyParent, nullptr,
                                 instance_, nullptr);
  if (timerWindow_ == nullptr) {
    const DWORD error = GetLastError();
    UnregisterClassA(kTimerWindowClass, instance_);
    throw Exception("cannot create the timer window: " + SystemErrorText(error));
  }
  SetWindowLongPtrA(timerWindow_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

Win32Backend::~Win32Backend() {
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
  for (const auto& [id, sink] : timers_) ::KillTimer(timerWindow_, id);
  DestroyWindow(timerWindow_);
  UnregisterClassA(kTimerWindowClass, instance_);
  for (const auto& [key, name] : classes_) UnregisterClassA(name.c_str(), instance_);
}

Win32Window* Win32Backend::Record(::HWND handle) {
  const auto it =
      std::find_if(windows_.begin(), windows_.end(), [handle](const auto& w) { return w->handle == handle; });
  return it == windows_.end() ? nullptr : it->get();
}

void Win32Backend::ForgetWindow(const Win32Window& window) {
  std::erase_if(paints_, [&window](const auto& paint) { return paint.first == window.handle; });
  std::erase_if(windows_, [&window](const auto& w) { return w.get() == &window; });
}

}  // namespace win32
}  // namespace plat
