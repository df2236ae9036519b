// Device contexts, the pixel format and OpenGL on a real X server with Mesa: a frame cleared
// to green and swapped shows green pixels, at the new size after a resize before any swap.
#include <gmock/gmock.h>

#include <cstdio>

#include "BackendFixture.h"

namespace x11check {
namespace {

// The fixture creates a form and a child view, takes the view's device context once and waits
// until both windows exist on the server. It neither shows the form nor sets a pixel format, so a
// test that needs these steps does them itself, in the order it wants to examine.
class X11ContextTest : public X11BackendTest {
 protected:
  void SetUp() override {
    X11BackendTest::SetUp();
    top_ = CreateTopLevel(form_);
    // The rectangle names edges, not a size: 305 - 8 = 297 wide and 257 - 8 = 249 high, the
    // numbers the viewport and the fill below rely on.
    view_ = CreateChild(top_, gl_, {8, 8, 305, 257}, plat::CS_OWNDC);
    dc_ = backend_->GetDC(view_);
    // The windows are made on the backend's connection and looked at on another one, so the
    // observer could otherwise ask about a window the server has not created yet.
    WaitUntilOnServer(top_);
    WaitUntilOnServer(view_, top_);
  }

  // backend_ is dereferenced while the fixture is constructed, before SetUp runs, so the base
  // fixture must have it ready by then.
  RecordingSink form_{*backend_, "Form1", journal_};
  RecordingSink gl_{*backend_, "GL1", journal_};
  HWND top_ = 0;
  HWND view_ = 0;
  HDC dc_ = 0;
};

TEST_F(X11ContextTest, ThePixelFormatsAreTheScreensWindowConfigsAndTheViewsRequestGetsTheDeepestDepth) {
  int configs = 0;
  // Only the count is wanted, as an upper bound for the backend's formats, so the list is freed at
  // once.
  GLXFBConfig* all = glXGetFBConfigs(observer_, DefaultScreen(observer_), &configs);
  XFree(all);
  // With no descriptor to fill, the call only returns the number of formats, which is also the
  // highest valid index.
  const int formats = backend_->DescribePixelFormat(dc_, 1, 0, nullptr);
  EXPECT_GT(formats, 1);
  EXPECT_LE(formats, configs) << "only the configs that draw RGBA to a window with a visual";

  const plat::PixelFormatDescriptor request = ViewRequest();
  const int chosen = backend_->ChoosePixelFormat(dc_, &request);
  plat::PixelFormatDescriptor pfd;
  // The return value is the format count again, not a mere success flag. The check is fatal
  // because the lines below read the filled descriptor.
  ASSERT_EQ(backend_->DescribePixelFormat(dc_, chosen, sizeof pfd, &pfd), formats);
  EXPECT_EQ(pfd.nSize, 40);
  EXPECT_EQ(pfd.nVersion, 1);
  EXPECT_EQ(pfd.dwFlags, plat::PFD_DRAW_TO_WINDOW | plat::PFD_SUPPORT_OPENGL | plat::PFD_DOUBLEBUFFER);
  EXPECT_EQ(pfd.iPixelType, plat::PFD_TYPE_RGBA);
  EXPECT_EQ(pfd.cColorBits, 24);
  EXPECT_EQ(pfd.cRedBits, 8);
  EXPECT_EQ(pfd.cGreenBits, 8);
  EXPECT_EQ(pfd.cBlueBits, 8);
  // Xvfb at depth 24 lays pixels out 0xRRGGBB.
  EXPECT_EQ(pfd.cRedShift, 16);
  // Together the three shifts place full red with half green, 255, 128, 0, at 0xFF8000.
  EXPECT_EQ(pfd.cGreenShift, 8);
  EXPECT_EQ(pfd.cBlueShift, 0);
  EXPECT_EQ(pfd.cDepthBits, 32) << "Mesa's deepest depth buffer";

  // The same visual as glXChooseVisual's deepest double-buffered 8-bit RGBA.
  int attributes[] = {GLX_RGBA, GLX_RED_SIZE,   8,  GLX_GREEN_SIZE,   8,   GLX_BLUE_SIZE,
                      8,        GLX_DEPTH_SIZE, 32, GLX_DOUBLEBUFFER, None};
  XVisualInfo* expected = glXChooseVisual(observer_, DefaultScreen(observer_), attributes);
  // No matching visual gives null, and visualid is read from it further down.
  ASSERT_NE(expected, nullptr);
  ASSERT_TRUE(backend_->SetPixelFormat(dc_, chosen, &request));
  EXPECT_EQ(backend_->GetPixelFormat(dc_), chosen);
  XSync(observer_, False);
  XWindowAttributes gl{};
  // Setting the format puts a GL window inside the view, and the chosen visual belongs to that
  // child, not to the view itself.
  XGetWindowAttributes(observer_, OnlyChildOf(observer_, view_), &gl);
  EXPECT_EQ(XVisualIDFromVisual(gl.visual), expected->visualid);
  XFree(expected);

  // Indices run from 1 to formats, so one past the end fails, as does a zero device context.
  EXPECT_EQ(backend_->DescribePixelFormat(dc_, formats + 1, sizeof pfd, &pfd), 0);
  EXPECT_EQ(backend_->DescribePixelFormat(0, 1, sizeof pfd, &pfd), 0);
}

TEST_F(X11ContextTest, PalettesAreOnlyBookkeeping) {
  plat::LogPalette block;
  block.palVersion = 0x300;
  block.palNumEntries = 256;
  const plat::HPALETTE palette = backend_->CreatePalette(&block);
  ASSERT_NE(palette, 0U);
  const plat::HPALETTE standard = backend_->SelectPalette(dc_, palette, true);
  EXPECT_NE(standard, 0U) << "the default palette was selected before";
  // Selecting returns the previous palette, so getting ours back proves the first selection took
  // effect. It also leaves our palette unselected before it is deleted.
  EXPECT_EQ(backend_->SelectPalette(dc_, standard, true), palette);
  EXPECT_EQ(backend_->RealizePalette(dc_), 0U);
  EXPECT_TRUE(backend_->DeleteObject(palette));
  // The handle died with the first deletion, so a second one has to report failure.
  EXPECT_FALSE(backend_->DeleteObject(palette));
}

TEST_F(X11ContextTest, FrameClearedToGreenShowsGreenAfterTheSwap) {
  ShowAndWaitForPaint(form_);
  // The view has to be mapped before its pixels can be read from the screen, and a first paint
  // shows that it is.
  ASSERT_TRUE(RunUntil([&] { return gl_.paints > 0; }));
  const plat::PixelFormatDescriptor pfd = ViewRequest();
  // The format has to be set before a context is created for the device context.
  ASSERT_TRUE(backend_->SetPixelFormat(dc_, backend_->ChoosePixelFormat(dc_, &pfd), &pfd));

  const plat::HGLRC rc = backend_->wglCreateContext(dc_);
  ASSERT_NE(rc, 0U);
  ASSERT_TRUE(backend_->wglMakeCurrent(dc_, rc));
  // Both views of the current context are checked: GLX's own state here and the backend's handle
  // on the next line.
  ASSERT_NE(glXGetCurrentContext(), nullptr);
  EXPECT_EQ(backend_->wglGetCurrentContext(), rc);
  std::printf("GLX context is %s, renderer %s\n",
              glXIsDirect(glXGetCurrentDisplay(), glXGetCurrentContext()) ? "direct" : "indirect",
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

  glViewport(0, 0, 297, 249);
  // 128/255 scales back to exactly 128 in an 8-bit channel, so the pixel can be compared without a
  // tolerance.
  glClearColor(0.0F, 128.0F / 255.0F, 0.0F, 1.0F);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  std::uint8_t back[4] = {};
  // The back buffer is read before the swap, because its contents are undefined afterwards. Pixel
  // 148, 124 is the centre of 297 by 249, so it is the same point whether rows count from the
  // bottom, as in OpenGL, or from the top, as in X.
  glReadBuffer(GL_BACK);
  glReadPixels(148, 124, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, back);
  EXPECT_EQ((Rgb{back[0], back[1], back[2]}), (Rgb{0, 128, 0}));
  EXPECT_TRUE(backend_->SwapBuffers(dc_));

  // What a person sees: the window's pixels, read by another client.
  EXPECT_TRUE(RunUntil([&] {
    return PixelAt(observer_, view_, 148, 124) == Rgb{0, 128, 0};
  })) << "window pixel "
      << ::testing::PrintToString(PixelAt(observer_, view_, 148, 124));

  // Zero handles release the current context, so the deletion below meets one that is no longer
  // current.
  EXPECT_TRUE(backend_->wglMakeCurrent(0, 0));
  EXPECT_EQ(glXGetCurrentContext(), nullptr);
  EXPECT_EQ(backend_->wglGetCurrentContext(), 0U);
  EXPECT_TRUE(backend_->wglDeleteContext(rc));
  EXPECT_FALSE(backend_->wglDeleteContext(rc));
}

// A view whose context was refused after its pixel format was set shows its erased colour:
// the erase fills the GL window that covers it.
TEST_F(X11ContextTest, TheEraseFillsTheGLWindowOnceThePixelFormatIsSet) {
  const plat::PixelFormatDescriptor request = ViewRequest();
  // The format is set before the form is shown, so the GL window already covers the view when it
  // first appears.
  ASSERT_TRUE(backend_->SetPixelFormat(dc_, backend_->ChoosePixelFormat(dc_, &request), &request));
  ShowAndWaitForPaint(form_);
  // The fill covers the whole client area, so the probed point 100, 100 lies inside it. No GL
  // context exists in this test; the red can only come from this call.
  backend_->FillRect(dc_, plat::TRect{0, 0, 297, 249}, plat::clRed);
  EXPECT_TRUE(RunUntil([&] {
    return PixelAt(observer_, view_, 100, 100) == Rgb{255, 0, 0};
  })) << ::testing::PrintToString(PixelAt(observer_, view_, 100, 100));
}

TEST_F(X11ContextTest, AnExposureOfTheGLWindowIsAPaintRequestOfTheView) {
  const plat::PixelFormatDescriptor request = ViewRequest();
  ASSERT_TRUE(backend_->SetPixelFormat(dc_, backend_->ChoosePixelFormat(dc_, &request), &request));
  ShowAndWaitForPaint(form_);
  ASSERT_TRUE(RunUntil([&] { return gl_.paints > 0; }));
  // Showing the form has already caused paints, so only an increase over this count proves that
  // the exposure below was delivered.
  const int before = gl_.paints;
  // The last argument asks the server for Expose events on the cleared area. They arise on the GL
  // window, yet the paint has to reach the sink of the view around it.
  XClearArea(observer_, OnlyChildOf(observer_, view_), 10, 10, 20, 20, True);
  // The clear request may sit in the observer's output buffer until it is flushed.
  XFlush(observer_);
  EXPECT_TRUE(RunUntil([&] { return gl_.paints > before; }));
}

// As a view whose form's frame came after its context: current once when it is made, then a
// resize, then the first frame. Mesa's software drawable would still have the old height and
// show the frame 49 rows too low, its top rows left black.
TEST_F(X11ContextTest, TheFirstFrameAfterAResizeBeforeAnySwapIsShownAtTheNewSize) {
  const plat::PixelFormatDescriptor request = ViewRequest();
  ASSERT_TRUE(backend_->SetPixelFormat(dc_, backend_->ChoosePixelFormat(dc_, &request), &request));
  const plat::HGLRC rc = backend_->wglCreateContext(dc_);
  ASSERT_NE(rc, 0U);
  ASSERT_TRUE(backend_->wglMakeCurrent(dc_, rc));
  ASSERT_TRUE(backend_->wglMakeCurrent(0, 0));
  backend_->MoveNativeWindow(view_, 8, 8, 297, 200);
  ShowAndWaitForPaint(form_);

  ASSERT_TRUE(backend_->wglMakeCurrent(dc_, rc));
  glViewport(0, 0, 297, 200);
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, 297, 200);
  glClearColor(0.0F, 128.0F / 255.0F, 0.0F, 1.0F);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  EXPECT_TRUE(backend_->SwapBuffers(dc_));
  EXPECT_TRUE(backend_->wglMakeCurrent(0, 0));
  for (const int y : {2, 100, 197}) {
    EXPECT_TRUE(RunUntil(
        [&] {
          return PixelAt(observer_, view_, 148, y) == Rgb{0, 128, 0};
        },
        1000ms))
        << "row " << y << ": " << ::testing::PrintToString(PixelAt(observer_, view_, 148, y));
  }
  EXPECT_TRUE(backend_->wglDeleteContext(rc));
}

TEST_F(X11ContextTest, DeletingTheCurrentContextLeavesNoneCurrent) {
  const plat::PixelFormatDescriptor request = ViewRequest();
  ASSERT_TRUE(backend_->SetPixelFormat(dc_, backend_->ChoosePixelFormat(dc_, &request), &request));
  const plat::HGLRC rc = backend_->wglCreateContext(dc_);
  ASSERT_NE(rc, 0U);
  ASSERT_TRUE(backend_->wglMakeCurrent(dc_, rc));
  // The context is deleted while still current, so the backend has to release it as part of the
  // deletion.
  EXPECT_TRUE(backend_->wglDeleteContext(rc));
  EXPECT_EQ(glXGetCurrentContext(), nullptr);
  EXPECT_EQ(backend_->wglGetCurrentContext(), 0U);
  EXPECT_FALSE(backend_->wglMakeCurrent(dc_, rc)) << "a deleted context cannot be made current";
}

}  // namespace
}  // namespace x11check
