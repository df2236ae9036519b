// The view's frame capture on the real backends with Mesa: on X11 the picture is what the
// screen shows of the view, on both the demo's scene is there, a multisampled framebuffer
// that the frame leaves bound is resolved, and so is the view's own when it asks for
// samples; the depth a frame keeps gives the points it drew. Headless, a refused request is named in the errors that
// follow and reported when the environment asks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "CaptureFixture.h"
#include "XProbe.h"
#include "platform/Exceptions.h"
#include "platform/OpenGL.h"
#include "platform/WindowSystem.h"
// After gl.h.
#include <GL/glext.h>

namespace capturetest {
namespace {

// Where a save that must be refused would write (a name no other test uses).
constexpr const char* kNeverWritten = "refused-view-never-written.png";

using ::testing::Values;

// No lighting, depth test or transformation: the scene is drawn in clip coordinates.
void Unlit2D() {
  glDisable(GL_LIGHTING);
  glDisable(GL_DEPTH_TEST);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

// A white triangle over the lower left half, on the view's green background.
void Triangle() {
  Unlit2D();
  glColor3f(1, 1, 1);
  glBegin(GL_TRIANGLES);
  glVertex2f(-1, -1);
  glVertex2f(1, -1);
  glVertex2f(-1, 1);
  glEnd();
}

template <class Function>
Function Load(const char* name) {
  return reinterpret_cast<Function>(plat::wglGetProcAddress(name));
}

// A 4-sample framebuffer object of the view's size, left bound, with a white triangle on
// black whose long edge runs corner to corner: multisampling blends the edge's pixels.
void MultisampledTriangle() {
  GLuint renderbuffer = 0;
  GLuint framebuffer = 0;
  Load<PFNGLGENRENDERBUFFERSPROC>("glGenRenderbuffers")(1, &renderbuffer);
  Load<PFNGLBINDRENDERBUFFERPROC>("glBindRenderbuffer")(GL_RENDERBUFFER, renderbuffer);
  Load<PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC>("glRenderbufferStorageMultisample")(GL_RENDERBUFFER, 4, GL_RGBA8, 297,
                                                                                    249);
  Load<PFNGLGENFRAMEBUFFERSPROC>("glGenFramebuffers")(1, &framebuffer);
  Load<PFNGLBINDFRAMEBUFFERPROC>("glBindFramebuffer")(GL_FRAMEBUFFER, framebuffer);
  Load<PFNGLFRAMEBUFFERRENDERBUFFERPROC>("glFramebufferRenderbuffer")(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                                                      GL_RENDERBUFFER, renderbuffer);
  ASSERT_EQ(Load<PFNGLCHECKFRAMEBUFFERSTATUSPROC>("glCheckFramebufferStatus")(GL_FRAMEBUFFER),
            static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  Triangle();
}

TEST_P(CaptureTest, TheCaptureShowsTheFrameAtTheViewsSize) {
  scene = Triangle;
  ASSERT_TRUE(ShowAndPaint()) << view->RenderContextError();
  const plat::TRgbaImage picture = view->CaptureFrame();
  ASSERT_EQ(picture.Width, 297);
  ASSERT_EQ(picture.Height, 249);
  // Top row first: the triangle is at the bottom left, the background at the top right.
  EXPECT_EQ(picture.At(296, 0), (plat::TRgba{0, 128, 0, 255}));
  EXPECT_EQ(picture.At(0, 248), (plat::TRgba{255, 255, 255, 255}));
  EXPECT_EQ(picture.At(148, 200), (plat::TRgba{255, 255, 255, 255}));
  EXPECT_EQ(picture.At(200, 50), (plat::TRgba{0, 128, 0, 255}));
  EXPECT_EQ(picture.At(286, 10), (plat::TRgba{0, 128, 0, 255}));
}

// A wall 20 x 20 across the origin, facing the demo's camera, whose far plane is moved past it.
TEST_P(CaptureTest, ThePointUnderAPixelIsWhereTheFrameDrewIt) {
  camera->SetViewNear(1.0F);
  camera->SetViewFar(200.0F);
  view->SetKeepDepth(true);
  scene = [] {
    glBegin(GL_QUADS);
    glVertex3f(-10.0F, -10.0F, 0.0F);
    glVertex3f(10.0F, -10.0F, 0.0F);
    glVertex3f(10.0F, 10.0F, 0.0F);
    glVertex3f(-10.0F, 10.0F, 0.0F);
    glEnd();
  };
  ASSERT_TRUE(ShowAndPaint()) << view->RenderContextError();
  for (const auto& [x, y] : {std::pair{148.5, 124.5}, {110.5, 100.5}, {185.5, 175.5}}) {
    const std::optional<ogl::pick::Vec3> point = view->PointAt(x, y);
    ASSERT_TRUE(point.has_value()) << x << ", " << y;
    // Where the ray under the pixel meets the wall; 24 depth bits give about a thousandth here.
    const ogl::pick::Ray ray = *view->RayAt(x, y);
    const ogl::pick::Vec3 expected = ogl::pick::PointAt(ray, -ray.origin.z / ray.direction.z);
    EXPECT_NEAR(point->x, expected.x, 0.01) << x << ", " << y;
    EXPECT_NEAR(point->y, expected.y, 0.01) << x << ", " << y;
    EXPECT_NEAR(point->z, 0.0, 0.01) << x << ", " << y;
  }
  EXPECT_FALSE(view->PointAt(0.5, 0.5).has_value()) << "the corner shows the background";
}

TEST_P(CaptureTest, AMultisampledFramebufferIsResolvedBeforeItIsRead) {
  scene = MultisampledTriangle;
  ASSERT_TRUE(ShowAndPaint()) << view->RenderContextError();
  const plat::TRgbaImage picture = view->CaptureFrame();
  ASSERT_FALSE(picture.Empty());
  int white = 0;
  int black = 0;
  int blended = 0;
  for (int y = 0; y < picture.Height; ++y) {
    for (int x = 0; x < picture.Width; ++x) {
      const plat::TRgba p = picture.At(x, y);
      ASSERT_TRUE(p.Red == p.Green && p.Green == p.Blue) << "grey only, at " << x << ", " << y;
      (p.Red == 255 ? white : p.Red == 0 ? black : blended) += 1;
    }
  }
  EXPECT_GT(white, 30000);
  EXPECT_GT(black, 30000);
  // The edge crosses about 300 columns; most of its pixels are partly covered.
  EXPECT_GT(blended, 100);
}

// A square turned 30 degrees, white on the green background: its edges cross pixels partly.
void TurnedSquare() {
  Unlit2D();
  glRotatef(30, 0, 0, 1);
  glColor3f(1, 1, 1);
  glBegin(GL_QUADS);
  glVertex2f(-0.6F, -0.6F);
  glVertex2f(0.6F, -0.6F);
  glVertex2f(0.6F, 0.6F);
  glVertex2f(-0.6F, 0.6F);
  glEnd();
}

// Pixels that are neither the background's red (0) nor the square's (255).
int PartlyCovered(const plat::TRgbaImage& picture) {
  int count = 0;
  for (int y = 0; y < picture.Height; ++y) {
    for (int x = 0; x < picture.Width; ++x) count += picture.At(x, y).Red % 255 != 0 ? 1 : 0;
  }
  return count;
}

TEST_P(CaptureTest, AViewThatAsksForSamplesGetsThemAndItsCaptureShowsTheBlendedEdges) {
  scene = TurnedSquare;
  for (const int samples : {0, 4}) {
    view->SetSamples(samples);
    paints = 0;
    ASSERT_TRUE(ShowAndPaint()) << samples << " samples: " << view->RenderContextError();
    EXPECT_EQ(view->ActualFormat().Samples, samples);
    const plat::TRgbaImage picture = view->CaptureFrame();
    ASSERT_EQ(picture.Width, 297);
    const int partly = PartlyCovered(picture);
    std::printf("%d samples: %d pixels partly covered\n", samples, partly);
    if (samples == 0) {
      EXPECT_EQ(partly, 0);
    } else {
      // The four edges cross about 650 pixels; most of them are partly covered.
      EXPECT_GT(partly, 300);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Headless, CaptureTest, Values("headless"));
INSTANTIATE_TEST_SUITE_P(X11, CaptureTest, Values("x11"));

// Headless, what EGL cannot give is refused; the view's errors say so, and its line comes
// only with OGL_REPORT_REFUSALS=1.
using HeadlessCaptureTest = CaptureTest;

TEST_P(HeadlessCaptureTest, ARefusedRequestIsNamedInTheErrorsThatFollowAndWrittenOnlyWhenAsked) {
  struct Case {
    void (*ask)(ogl::TOGLView&);
    const char* report;  // OGL_REPORT_REFUSALS, or nullptr for none
    const char* reason;
  };
  const Case cases[] = {
      {[](ogl::TOGLView& v) { v.SetSamples(64); }, nullptr, "no pixel format with 64 samples"},
      {[](ogl::TOGLView& v) { v.SetSamples(64); }, "1", "no pixel format with 64 samples"},
      {[](ogl::TOGLView& v) { v.SetSwapInterval(1); }, "1",
       "swap interval 1 not available: a pbuffer has no vertical blank to wait for"},
  };
  view->SetName("GL1");
  for (const Case& c : cases) {
    view->SetSamples(0);
    view->SetSwapInterval(ogl::kSwapIntervalNotAsked);
    ASSERT_TRUE(view->HasRenderContext()) << view->RenderContextError();
    if (c.report != nullptr) setenv("OGL_REPORT_REFUSALS", c.report, 1);
    ::testing::internal::CaptureStderr();
    c.ask(*view);
    const std::string written = ::testing::internal::GetCapturedStderr();
    unsetenv("OGL_REPORT_REFUSALS");
    EXPECT_FALSE(view->HasRenderContext());
    EXPECT_EQ(view->RenderContextError(), c.reason);
    EXPECT_EQ(written, c.report != nullptr ? std::string("ogl: GL1: ") + c.reason + "\n" : "");
    EXPECT_THAT([&] { view->SaveFrameToFile(kNeverWritten); },
                ::testing::ThrowsMessage<plat::Exception>(std::string("cannot save the frame of GL1: ") + c.reason));
  }
}

INSTANTIATE_TEST_SUITE_P(Headless, HeadlessCaptureTest, Values("headless"));

// On X11 the capture is read from the back buffer and then presented: the screen then shows
// exactly the picture.
using X11CaptureTest = CaptureTest;

TEST_P(X11CaptureTest, TheCaptureIsWhatTheScreenShowsOfTheView) {
  scene = Triangle;
  ASSERT_TRUE(ShowAndPaint()) << view->RenderContextError();
  const plat::TRgbaImage picture = view->CaptureFrame();
  glFinish();
  const xprobe::Connection observer;
  const std::vector<xprobe::Rgb> screen = xprobe::ScreenPixels(observer.display(), view->WindowHandle());
  ASSERT_EQ(screen.size(), static_cast<std::size_t>(picture.Width * picture.Height));
  int differing = 0;
  for (int y = 0; y < picture.Height; ++y) {
    for (int x = 0; x < picture.Width; ++x) {
      const plat::TRgba p = picture.At(x, y);
      const xprobe::Rgb s = screen[static_cast<std::size_t>(y * picture.Width + x)];
      if (s != xprobe::Rgb{p.Red, p.Green, p.Blue} && ++differing <= 5) {
        ADD_FAILURE() << "at " << x << ", " << y << " the screen shows " << s.red << " " << s.green << " " << s.blue;
      }
    }
  }
  EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(X11, X11CaptureTest, Values("x11"));

}  // namespace
}  // namespace capturetest
