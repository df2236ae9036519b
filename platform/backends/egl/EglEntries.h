// EGL called by its own names with no library linked: each name below is the entry point of
// libEGL found on its first call (LibraryEntry.h). Included after <EGL/egl.h>, whose
// declarations give each entry its type; an EGL call that is not listed here fails to link.
// Extensions come through eglGetProcAddress, as before.
#pragma once

#include "platform/LibraryEntry.h"
// The OpenGL calls of the code that makes contexts come the same way.
#include "platform/OpenGL.h"

namespace plat::egl {

// Opens libEGL.so.1, and the OpenGL and GLU its contexts draw with, when a backend that
// draws through EGL is tried: raises Exception "libEGL.so.1 not found" (or libOpenGL's,
// libGLU's).
void OpenEgl();
// An EGL entry point: from the global scope first, so that a preloaded tool that interposes
// one (the tests' swap counter) sees the calls; raises Exception when libEGL lacks it.
void* EglEntry(const char* name);

}  // namespace plat::egl

#define OGL_EGL(name) OGL_LIBRARY_ENTRY(::plat::egl::EglEntry, name)

#define eglBindAPI OGL_EGL(eglBindAPI)
#define eglChooseConfig OGL_EGL(eglChooseConfig)
#define eglCreateContext OGL_EGL(eglCreateContext)
#define eglCreatePbufferSurface OGL_EGL(eglCreatePbufferSurface)
#define eglCreateWindowSurface OGL_EGL(eglCreateWindowSurface)
#define eglDestroyContext OGL_EGL(eglDestroyContext)
#define eglDestroySurface OGL_EGL(eglDestroySurface)
#define eglGetConfigAttrib OGL_EGL(eglGetConfigAttrib)
#define eglGetCurrentContext OGL_EGL(eglGetCurrentContext)
#define eglGetCurrentDisplay OGL_EGL(eglGetCurrentDisplay)
#define eglGetCurrentSurface OGL_EGL(eglGetCurrentSurface)
#define eglGetError OGL_EGL(eglGetError)
#define eglGetPlatformDisplay OGL_EGL(eglGetPlatformDisplay)
#define eglGetProcAddress OGL_EGL(eglGetProcAddress)
#define eglInitialize OGL_EGL(eglInitialize)
#define eglMakeCurrent OGL_EGL(eglMakeCurrent)
#define eglQueryAPI OGL_EGL(eglQueryAPI)
#define eglQueryString OGL_EGL(eglQueryString)
#define eglQuerySurface OGL_EGL(eglQuerySurface)
#define eglReleaseThread OGL_EGL(eglReleaseThread)
#define eglSwapBuffers OGL_EGL(eglSwapBuffers)
#define eglSwapInterval OGL_EGL(eglSwapInterval)
#define eglTerminate OGL_EGL(eglTerminate)
