// GLX called by its own names with no library linked: each name below is the entry point of
// libGLX found on its first call (LibraryEntry.h). Included after <GL/glx.h>, whose
// declarations give each entry its type; a GLX call that is not listed here fails to link.
#pragma once

#include "platform/LibraryEntry.h"
// The OpenGL calls of the code that makes contexts come the same way.
#include "platform/OpenGL.h"

namespace plat::x11 {

// Opens GLX, and the OpenGL and GLU its contexts draw with, as the backend starts: raises
// Exception "libGLX.so.0 not found" (or libOpenGL's, libGLU's) on a system without them.
void OpenGlx();
// A GLX entry point: from the global scope first, so that a preloaded tool that interposes
// one (the tests' swap counter) sees the calls; raises Exception when GLX lacks it.
void* GlxEntry(const char* name);

}  // namespace plat::x11

#define OGL_GLX(name) OGL_LIBRARY_ENTRY(::plat::x11::GlxEntry, name)

#define glXChooseFBConfig OGL_GLX(glXChooseFBConfig)
#define glXCreateNewContext OGL_GLX(glXCreateNewContext)
#define glXCreateWindow OGL_GLX(glXCreateWindow)
#define glXDestroyContext OGL_GLX(glXDestroyContext)
#define glXDestroyWindow OGL_GLX(glXDestroyWindow)
#define glXGetClientString OGL_GLX(glXGetClientString)
#define glXGetCurrentContext OGL_GLX(glXGetCurrentContext)
#define glXGetCurrentDrawable OGL_GLX(glXGetCurrentDrawable)
#define glXGetFBConfigAttrib OGL_GLX(glXGetFBConfigAttrib)
#define glXGetFBConfigs OGL_GLX(glXGetFBConfigs)
#define glXGetProcAddressARB OGL_GLX(glXGetProcAddressARB)
#define glXGetVisualFromFBConfig OGL_GLX(glXGetVisualFromFBConfig)
#define glXMakeContextCurrent OGL_GLX(glXMakeContextCurrent)
#define glXMakeCurrent OGL_GLX(glXMakeCurrent)
#define glXQueryDrawable OGL_GLX(glXQueryDrawable)
#define glXQueryExtensionsString OGL_GLX(glXQueryExtensionsString)
#define glXQueryVersion OGL_GLX(glXQueryVersion)
#define glXSwapBuffers OGL_GLX(glXSwapBuffers)
