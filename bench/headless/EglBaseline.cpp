// The headless baseline: the demo's frame drawn straight into an EGL pbuffer on Mesa's
// surfaceless platform, the same kind of buffer the headless backend gives a view, with the
// context kept current. Prints the frames a second over the frames asked for.
//   usage: ogl_egl_baseline FRAMES
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "../baseline/Frame.h"

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::atoi(argv[1]) : 1000;
  const auto getDisplay =
      reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  const EGLDisplay display = getDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (eglInitialize(display, nullptr, nullptr) == EGL_FALSE) return 1;
  // 8-bit channels, no alpha, the deepest depth buffer: what the backend chooses.
  const EGLint wanted[] = {EGL_SURFACE_TYPE,
                           EGL_PBUFFER_BIT,
                           EGL_RENDERABLE_TYPE,
                           EGL_OPENGL_BIT,
                           EGL_RED_SIZE,
                           8,
                           EGL_GREEN_SIZE,
                           8,
                           EGL_BLUE_SIZE,
                           8,
                           EGL_DEPTH_SIZE,
                           32,
                           EGL_SAMPLES,
                           0,
                           EGL_NONE};
  // EGL sorts deeper colour first (10-bit), so the exact 8-bit one is looked for.
  EGLConfig configs[64];
  EGLint count = 0;
  if (eglChooseConfig(display, wanted, configs, 64, &count) == EGL_FALSE) return 1;
  EGLConfig config = nullptr;
  for (EGLint i = 0; i < count && config == nullptr; ++i) {
    EGLint red = 0;
    EGLint alpha = 0;
    eglGetConfigAttrib(display, configs[i], EGL_RED_SIZE, &red);
    eglGetConfigAttrib(display, configs[i], EGL_ALPHA_SIZE, &alpha);
    if (red == 8 && alpha == 0) config = configs[i];
  }
  if (config == nullptr) return 1;
  const EGLint size[] = {EGL_WIDTH, bench::kViewWidth, EGL_HEIGHT, bench::kViewHeight, EGL_NONE};
  const EGLSurface surface = eglCreatePbufferSurface(display, config, size);
  eglBindAPI(EGL_OPENGL_API);
  const EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, nullptr);
  if (eglMakeCurrent(display, surface, surface, context) == EGL_FALSE) return 1;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) {
    bench::DrawDemoFrame((45 + i) % 360);
    glFlush();
  }
  glFinish();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%.1f\n", frames / seconds);
  eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  eglDestroyContext(display, context);
  eglDestroySurface(display, surface);
  eglTerminate(display);
  return 0;
}
