// Opening GLX at run time (GlxEntries.h).
#include "GlxEntries.h"

#include "OpenGLLibrary.h"
#include "SystemLibrary.h"

namespace plat::x11 {
namespace {

const core::SystemLibrary& GlxLibrary() {
  // glvnd's GLX alone, else a libGL.so.1 that holds GLX and OpenGL together.
  static const core::SystemLibrary library{"libGLX.so.0", "libGL.so.1"};
  return library;
}

}  // namespace

void OpenGlx() {
  (void)GlxLibrary();
  core::LoadOpenGL();
}

void* GlxEntry(const char* name) { return GlxLibrary().Entry(name); }

}  // namespace plat::x11
