// Opening the Win32 backend.
#include "Win32Backend.h"

namespace plat::win32 {

std::unique_ptr<Backend> Open() {
  // Before the first window of the process is made, as the system asks.
  BecomeResolutionAware();
  return std::make_unique<Win32Backend>();
}

}  // namespace plat::win32
