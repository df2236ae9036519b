// The window classes of the Win32 backend: one registered class per class name and class
// style that the controls ask for, all with the backend's window procedure.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "platform/Types.h"
// After the platform headers; see Win32Api.h.
#include "Win32Api.h"

namespace plat::win32 {

class WindowClasses {
 public:
  explicit WindowClasses(HINSTANCE instance) : instance_(instance) {}
  // Unregisters every class: their windows are gone by then.
  ~WindowClasses();
  WindowClasses(const WindowClasses&) = delete;
  WindowClasses& operator=(const WindowClasses&) = delete;

  // The registered name of the class for `className` with `classStyle`, registered on first
  // use; empty when the system refuses it.
  std::string Name(const std::string& className, std::uint32_t classStyle);

 private:
  HINSTANCE instance_;
  std::map<std::pair<std::string, std::uint32_t>, std::string> names_;
};

}  // namespace plat::win32
