// The window classes of the Win32 backend, registered on first use through the wide call.
#include "Win32WindowClasses.h"

#include <algorithm>

#include "Win32Text.h"
#include "Win32Window.h"

namespace plat::win32 {

WindowClasses::~WindowClasses() {
  for (const auto& [key, name] : names_) UnregisterClassA(name.c_str(), instance_);
}

std::string WindowClasses::Name(const std::string& className, std::uint32_t classStyle) {
  const auto key = std::make_pair(className, classStyle);
  if (const auto it = names_.find(key); it != names_.end()) return it->second;
  // Win32 keeps one style per class name: the same name with another style gets a name of its own.
  const bool taken =
      std::any_of(names_.begin(), names_.end(), [&className](const auto& entry) { return entry.second == className; });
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
  names_.emplace(key, name);
  return name;
}

}  // namespace plat::win32
