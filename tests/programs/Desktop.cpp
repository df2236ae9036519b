// The choice of desktop, made by the CTest entry that starts the test.
#include "Desktop.h"

#include <cstdlib>
#include <stdexcept>

namespace userprograms {

std::unique_ptr<Desktop> MakeX11Desktop(const std::string& title);
std::unique_ptr<Desktop> MakeWaylandDesktop(const std::string& title);

std::unique_ptr<Desktop> MakeDesktop(const std::string& title) {
  const char* kind = std::getenv("OGL_TEST_DESKTOP");
  const std::string name = kind != nullptr ? kind : "";
  if (name == "x11") return MakeX11Desktop(title);
  if (name == "wayland") return MakeWaylandDesktop(title);
  throw std::runtime_error("OGL_TEST_DESKTOP is \"" + name + "\", not x11 or wayland");
}

}  // namespace userprograms
