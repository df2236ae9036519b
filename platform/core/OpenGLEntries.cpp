// OpenGL 1.1's and GLU's entry points found at run time (platform/OpenGLEntries.h).
#include "platform/OpenGLEntries.h"

#include <dlfcn.h>

#include "OpenGLLibrary.h"
#include "SystemLibrary.h"

namespace plat {
namespace {

// What the program already has: a library opened before, a preloaded tool, or the unit tests'
// recording OpenGL, which then stands in for the system's without the system's being loaded.
void* AlreadyLoaded(const char* name) { return ::dlsym(RTLD_DEFAULT, name); }

const core::SystemLibrary& GLLibrary() {
  static const core::SystemLibrary library{"libOpenGL.so.0", "libGL.so.1"};
  return library;
}

const core::SystemLibrary& GLULibrary() {
  static const core::SystemLibrary library{"libGLU.so.1"};
  return library;
}

}  // namespace

void core::LoadOpenGL() {
  (void)GLLibrary();
  (void)GLULibrary();
}

void* OpenGLEntry(const char* name) {
  if (void* entry = AlreadyLoaded(name)) return entry;
  return GLLibrary().Entry(name);
}

void* GLUEntry(const char* name) {
  if (void* entry = AlreadyLoaded(name)) return entry;
  return GLULibrary().Entry(name);
}

}  // namespace plat
