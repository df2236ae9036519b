// The context format on a real OpenGL (Mesa's llvmpipe on Xvfb; Wine's WGL on top of it):
// multisampled edges, a core profile and what a newer one is refused with, the swap interval
// read back, a debug context's messages, and a texture of one view drawn by another that
// shares its objects. Frames are read back with glReadPixels before the swap.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ContextFixture.h"
#include "PresentedFrame.h"
#include "platform/OpenGL.h"
#include "platform/WindowSystem.h"

namespace contextcheck {
namespace {

// Beyond OpenGL 1.1, which the Windows headers stop at.
constexpr GLenum kSamples = 0x80A9;
constexpr GLenum kDebugTypeError = 0x824C;
constexpr GLenum kClampToEdge = 0x812F;

void IdentityMatrices() {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_LIGHTING);
  glDisable(GL_DEPTH_TEST);
}

// Draws a white triangle with a slanted edge on the black background.
struct EdgePainter {
  int frames = 0;
  GLint samples = -1;
  void Paint(plat::TObject* /*sender*/) {
    glGetIntegerv(kSamples, &samples);
    IdentityMatrices();
    glColor3f(1, 1, 1);
    glBegin(GL_TRIANGLES);
    glVertex2f(-0.9F, -0.9F);
    glVertex2f(0.9F, -0.9F);
    glVertex2f(-0.9F, 0.7F);
    glEnd();
    ++frames;
  }
};

// The pixels of what the view shows that are neither the background nor the triangle.
int Between(const PresentedFrame& frame) {
  return static_cast<int>(
      std::count_if(frame.red.begin(), frame.red.end(), [](std::uint8_t r) { return r > 0 && r < 255; }));
}

TEST_F(ContextTest, FourSamplesGiveGLSamplesFourAndBlendedEdgesWhereNoneGivesNone) {
  EdgePainter plain;
  EdgePainter smooth;
  const auto paintWith = [](EdgePainter& painter, int samples) {
    return [&painter, samples](ogl::TOGLView& view) {
      view.SetSamples(samples);
      view.SetOnPaint(plat::TNotifyEvent::Bind<&EdgePainter::Paint>(&painter));
    };
  };
  ogl::TOGLView* without = NewView(0, 200, 200, paintWith(plain, 0));
  ogl::TOGLView* with = NewView(220, 200, 200, paintWith(smooth, 4));
  // A frame is on the screen once the next has begun: three frames each.
  for (int frames = 1; frames <= 3; ++frames) {
    without->Redraw();
    with->Redraw();
    ASSERT_TRUE(RunUntil([&] { return plain.frames >= frames && smooth.frames >= frames; }))
        << without->RenderContextError() << " / " << with->RenderContextError();
  }
  EXPECT_EQ(plain.samples, 0);
  EXPECT_EQ(smooth.samples, 4);
  EXPECT_EQ(with->ActualFormat().Samples, 4);
  const PresentedFrame aliased = ReadPresentedFrame(without->WindowHandle(), 200, 200);
  const PresentedFrame blended = ReadPresentedFrame(with->WindowHandle(), 200, 200);
  if (!blended.missing.empty()) GTEST_SKIP() << "GL_SAMPLES is 4; the edges cannot be seen: " << blended.missing;
  std::printf("edge pixels between background and triangle: %d without samples, %d with 4\n", Between(aliased),
              Between(blended));
  EXPECT_EQ(Between(aliased), 0);
  EXPECT_GT(Between(blended), 100) << "the slanted edge is some 250 pixels long";
}

// Mesa has stencil bits beside 24 depth bits only, so the view's default 32 depth bits with 8
// stencil bits may be refused; what that says is printed.
TEST_F(ContextTest, AnSRGBCapableFormatWithStencilAndAlphaIsGivenWhereAsked) {
  ogl::TOGLView* deepest = NewView(60, 50, 50, [](ogl::TOGLView& v) { v.SetStencilBits(8); });
  deepest->HandleNeeded();
  if (!deepest->HasRenderContext())
    std::printf("32 depth and 8 stencil bits: %s\n", deepest->RenderContextError().c_str());
  ogl::TOGLView* view = NewView(0, 50, 50, [](ogl::TOGLView& v) {
    v.SetSRGB(true);
    v.SetDepthBits(24);
    v.SetStencilBits(8);
    v.SetAlphaBits(8);
  });
  view->HandleNeeded();
  ASSERT_TRUE(view->HasRenderContext()) << view->RenderContextError();
  const ogl::TOGLFormat actual = view->ActualFormat();
  EXPECT_TRUE(actual.SRGB);
  EXPECT_GE(actual.StencilBits, 8);
  EXPECT_GE(actual.AlphaBits, 8);
  EXPECT_GE(actual.DepthBits, 24);
  EXPECT_TRUE(actual.DoubleBuffered);
}

// Notes the version string with the context current, once it is made.
struct VersionReader {
  std::string version;
  void Created(plat::TObject* /*sender*/) { version = reinterpret_cast<const char*>(glGetString(GL_VERSION)); }
};

TEST_F(ContextTest, ACoreProfileReportsItsVersionAndProfileAndANewerOneIsRefusedNamingTheNewest) {
  VersionReader reader;
  ogl::TOGLView* core = NewView(0, 100, 100, [&](ogl::TOGLView& view) {
    view.SetContextMajor(3);
    view.SetContextMinor(3);
    view.SetContextProfile(ogl::cpCore);
    view.SetOnContextCreated(plat::TNotifyEvent::Bind<&VersionReader::Created>(&reader));
  });
  ASSERT_TRUE(RunUntil([&] { return core->HasRenderContext(); })) << core->RenderContextError();
  const ogl::TOGLFormat actual = core->ActualFormat();
  std::printf("core context: %s (ActualFormat %d.%d %s)\n", reader.version.c_str(), actual.ContextMajor,
              actual.ContextMinor, actual.ContextProfile == ogl::cpCore ? "core" : "compatibility");
  EXPECT_EQ(actual.ContextProfile, ogl::cpCore);
  EXPECT_GE(actual.ContextMajor * 10 + actual.ContextMinor, 33);
  EXPECT_EQ(reader.version.rfind(std::to_string(actual.ContextMajor) + "." + std::to_string(actual.ContextMinor), 0),
            0U)
      << reader.version;

  const int newest = actual.ContextMajor * 10 + actual.ContextMinor;
  if (newest >= 46) GTEST_SKIP() << "this OpenGL has 4.6";
  ogl::TOGLView* newer = NewView(120, 100, 100, [](ogl::TOGLView& view) {
    view.SetContextMajor(4);
    view.SetContextMinor(6);
    view.SetContextProfile(ogl::cpCore);
  });
  newer->HandleNeeded();
  EXPECT_FALSE(newer->HasRenderContext());
  EXPECT_EQ(newer->RenderContextError(),
            "GL 4.6 core profile not available: " + std::to_string(newest / 10) + "." + std::to_string(newest % 10));
}

// Mesa's software drawables on Xvfb have no swap control and present at once: there 0 is
// applied (it is what they have) and another interval is refused, saying so.
TEST_F(ContextTest, TheSwapIntervalIsAppliedAndQueriedBackOrRefusedSayingWhy) {
  int x = 0;
  for (const int interval : {0, 1, 2, -1}) {
    ogl::TOGLView* view = NewView(x, 50, 50, [interval](ogl::TOGLView& v) { v.SetSwapInterval(interval); });
    x += 60;
    if (!view->HasRenderContext()) {
      std::printf("swap interval %d refused: %s\n", interval, view->RenderContextError().c_str());
      EXPECT_NE(interval, 0) << view->RenderContextError();
      EXPECT_EQ(view->RenderContextError().rfind("swap interval " + std::to_string(interval) + " not available: ", 0),
                0U)
          << view->RenderContextError();
      continue;
    }
    const std::optional<int> given = view->ActualFormat().SwapInterval;
    ASSERT_TRUE(given.has_value());
    std::printf("swap interval %d asked, %d read back\n", interval, *given);
    EXPECT_EQ(*given, interval);
  }
}

struct DebugCollector {
  std::vector<unsigned> types;
  std::vector<std::string> texts;
  void Created(plat::TObject* /*sender*/) {
    glEnable(0xFFFF);  // no such capability: GL_INVALID_ENUM
    glGetError();
  }
  void Message(plat::TObject* /*sender*/, unsigned /*source*/, unsigned type, unsigned /*id*/, unsigned /*severity*/,
               std::string_view text) {
    types.push_back(type);
    texts.emplace_back(text);
  }
};

TEST_F(ContextTest, ADebugContextDeliversTheMessageOfADeliberateError) {
  DebugCollector collector;
  ogl::TOGLView* view = NewView(0, 50, 50, [&](ogl::TOGLView& v) {
    v.SetDebugContext(true);
    v.SetOnContextCreated(plat::TNotifyEvent::Bind<&DebugCollector::Created>(&collector));
    v.SetOnDebugMessage(ogl::TDebugMessageEvent::Bind<&DebugCollector::Message>(&collector));
  });
  view->HandleNeeded();
  ASSERT_TRUE(view->HasRenderContext()) << view->RenderContextError();
  EXPECT_TRUE(view->ActualFormat().DebugContext);
  ASSERT_FALSE(collector.texts.empty());
  std::printf("debug message: %s\n", collector.texts.front().c_str());
  EXPECT_EQ(collector.types.front(), kDebugTypeError);
}

// The first view makes a red texture when its context is created; the second, sharing its
// objects, draws it over its whole area.
struct TextureMaker {
  GLuint texture = 0;
  void Created(plat::TObject* /*sender*/) {
    const std::array<std::uint8_t, 4> red = {255, 0, 0, 255};
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, kClampToEdge);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, red.data());
  }
};

struct TextureDrawer {
  const TextureMaker* maker = nullptr;
  bool known = false;
  std::array<std::uint8_t, 4> centre{};
  int frames = 0;
  void Paint(plat::TObject* /*sender*/) {
    known = glIsTexture(maker->texture) == GL_TRUE;
    IdentityMatrices();
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, maker->texture);
    glColor3f(1, 1, 1);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(-1, -1);
    glTexCoord2f(1, 0);
    glVertex2f(1, -1);
    glTexCoord2f(1, 1);
    glVertex2f(1, 1);
    glTexCoord2f(0, 1);
    glVertex2f(-1, 1);
    glEnd();
    glDisable(GL_TEXTURE_2D);
    glReadPixels(25, 25, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, centre.data());
    ++frames;
  }
};

TEST_F(ContextTest, TwoViewsThatShareDrawOneTextureMadeInTheFirst) {
  TextureMaker maker;
  TextureDrawer drawer{&maker};
  ogl::TOGLView* first = NewView(0, 50, 50, [&](ogl::TOGLView& v) {
    v.SetOnContextCreated(plat::TNotifyEvent::Bind<&TextureMaker::Created>(&maker));
  });
  ogl::TOGLView* second = NewView(60, 50, 50, [&](ogl::TOGLView& v) {
    v.SetShareWith(first);
    v.SetOnPaint(plat::TNotifyEvent::Bind<&TextureDrawer::Paint>(&drawer));
  });
  ASSERT_TRUE(RunUntil([&] { return drawer.frames > 0; })) << second->RenderContextError();
  ASSERT_NE(maker.texture, 0U);
  EXPECT_TRUE(drawer.known) << "the second context knows the first one's texture";
  EXPECT_EQ((std::array<int, 3>{drawer.centre[0], drawer.centre[1], drawer.centre[2]}),
            (std::array<int, 3>{255, 0, 0}));
}

}  // namespace
}  // namespace contextcheck
