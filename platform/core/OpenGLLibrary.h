// The OpenGL libraries that contexts draw with, opened by the backends that make contexts when
// they are tried, so that a missing one is one of the reasons of the backend choice rather than
// a failure in the first frame.
#pragma once

namespace plat::core {

// Opens glvnd's libOpenGL.so.0 (else a libGL.so.1 that holds OpenGL and GLX together) and
// libGLU.so.1, once; raises Exception "libOpenGL.so.0 not found" or "libGLU.so.1 not found".
void LoadOpenGL();

}  // namespace plat::core
