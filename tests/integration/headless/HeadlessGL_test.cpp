// The headless backend's OpenGL on real EGL: a swap counts a frame only when the program's
// context drew it into that window's own buffer, and a context whose buffer goes with its
// window is current no more.
#include <gtest/gtest.h>

#include <string>

#include "QuietSink.h"
#include "platform/Backend.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

using plat::HDC;
using plat::HGLRC;
using plat::HWND;
using testsupport::QuietSink;

class HeadlessGLTest : public ::testing::Test {
 protected:
  // A hidden top-level window, with its own device context (and so an OpenGL buffer) or not.
  HDC Window(bool ownDC) {
    plat::WindowParams params;
    params.width = 32;
    params.height = 24;
    params.classStyle = ownDC ? plat::CS_OWNDC : 0;
    last = backend.CreateNativeWindow(params, sink);
    return backend.GetDC(last);
  }
  HGLRC Context(HDC dc) {
    if (!backend.SetPixelFormat(dc, 1, nullptr)) return 0;
    return backend.wglCreateContext(dc);
  }

  plat::headless::HeadlessBackend backend;
  QuietSink sink;
  HWND last = 0;
};

struct SwapCase {
  const char* what;
  bool bindFirst;     // the context is made current on the first window
  bool swapSecond;    // the swap is on the second window rather than the first
  bool secondOwnsDC;  // the second window has an OpenGL buffer
  std::uint64_t frames;
};

class HeadlessSwapTest : public HeadlessGLTest, public ::testing::WithParamInterface<SwapCase> {};

TEST_P(HeadlessSwapTest, AFrameCountsOnlyWhereTheProgramsContextDrew) {
  const SwapCase& c = GetParam();
  const HDC first = Window(true);
  const HGLRC context = Context(first);
  if (context == 0) {
    GTEST_SKIP() << "no OpenGL here: " << backend.LastErrorText();
  }
  const HDC second = Window(c.secondOwnsDC);
  if (c.bindFirst) {
    ASSERT_TRUE(backend.wglMakeCurrent(first, context));
  }
  EXPECT_TRUE(backend.SwapBuffers(c.swapSecond ? second : first));
  EXPECT_EQ(backend.FramesPresented(), c.frames);
  EXPECT_FALSE(backend.SwapBuffers(second + 100)) << "an unknown device context";
  EXPECT_EQ(backend.FramesPresented(), c.frames);
}

INSTANTIATE_TEST_SUITE_P(Swaps, HeadlessSwapTest,
                         ::testing::Values(SwapCase{"OnTheBoundWindow", true, false, true, 1},
                                           SwapCase{"WithoutACurrentContext", false, false, true, 0},
                                           SwapCase{"OnAnotherWindowWithABuffer", true, true, true, 0},
                                           SwapCase{"OnAWindowWithoutABuffer", true, true, false, 0}),
                         [](const ::testing::TestParamInfo<SwapCase>& info) { return std::string(info.param.what); });

TEST_F(HeadlessGLTest, TheContextOfAWindowThatGoesIsCurrentNoMore) {
  const HDC dc = Window(true);
  const HGLRC context = Context(dc);
  if (context == 0) {
    GTEST_SKIP() << "no OpenGL here: " << backend.LastErrorText();
  }
  ASSERT_TRUE(backend.wglMakeCurrent(dc, context));
  EXPECT_EQ(backend.wglGetCurrentDC(), dc);
  backend.DestroyNativeWindow(last);
  EXPECT_EQ(backend.wglGetCurrentContext(), HGLRC{0});
  EXPECT_EQ(backend.wglGetCurrentDC(), HDC{0});
  EXPECT_EQ(backend.wglGetProcAddress("glGenBuffers"), nullptr);
  EXPECT_TRUE(backend.wglDeleteContext(context)) << "the context itself stays until it is deleted";
}

}  // namespace
