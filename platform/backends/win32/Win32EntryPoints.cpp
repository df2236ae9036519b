// OpenGL entry points on Win32: wglGetProcAddress answers for the current context's
// extensions only; OpenGL 1.1 itself is exported by opengl32.dll.
#include "Win32Backend.h"

namespace plat::win32 {

void* Win32Backend::wglGetProcAddress(const char* name) {
  const PROC address = ::wglGetProcAddress(name);
  const auto value = reinterpret_cast<std::intptr_t>(address);
  // Some drivers answer 1, 2, 3 or -1 instead of NULL for "none".
  if (value != 0 && value != 1 && value != 2 && value != 3 && value != -1) return reinterpret_cast<void*>(address);
  return reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("opengl32.dll"), name));
}

}  // namespace plat::win32
