// OpenGL beyond 1.1 for the code that runs with a view's context current (OnContextCreated,
// OnPaint, OnContextDestroying): libepoxy's entry points, which resolve each function for the
// current context on GLX, EGL and WGL alike, so that a program calls glCreateShader and the
// rest without a loader of its own. Include it before any other OpenGL header. Link
// OGLScene::loader.
#pragma once

#include <epoxy/gl.h>

// libepoxy's names stand for OpenGL's in what follows, platform/OpenGL.h's included.
#define OGL_GL_THROUGH_LOADER 1
