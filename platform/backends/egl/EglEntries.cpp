// Opening EGL at run time (EglEntries.h).
#include "EglEntries.h"

#include "OpenGLLibrary.h"
#include "SystemLibrary.h"

namespace plat::egl {
namespace {

const core::SystemLibrary& EglLibrary() {
  static const core::SystemLibrary library{"libEGL.so.1"};
  return library;
}

}  // namespace

void OpenEgl() {
  (void)EglLibrary();
  core::LoadOpenGL();
}

void* EglEntry(const char* name) { return EglLibrary().Entry(name); }

}  // namespace plat::egl
