// OpenGL 1.1 and GLU, as the components and programs include them. The Windows headers
// expect the calling-convention macros that <windows.h> would define; they are given here so
// that no code outside the win32 backend includes <windows.h>. Windows programs link opengl32
// and glu32; elsewhere the names are found at run time (OpenGLEntries.h) and no OpenGL library
// is linked.
#pragma once

#if defined(_WIN32)
#ifndef APIENTRY
#define APIENTRY __stdcall
#endif
// Without dllimport, so that the same objects link against opengl32's import library and
// against the recording OpenGL of the unit tests.
#ifndef WINGDIAPI
#define WINGDIAPI
#endif
#ifndef CALLBACK
#define CALLBACK __stdcall
#endif
#endif

#include <GL/gl.h>
#include <GL/glu.h>

#if !defined(_WIN32)
#include "platform/OpenGLEntries.h"
#endif
