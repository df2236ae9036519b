// Labels in a core-profile view: no fixed-function call; one program per context shared by the
// view's labels, one draw for each font from one buffer, filled again only when the glyphs'
// places change; what OnPaint left bound put back; the objects given back before the context
// goes; and a context without the entry points leaves the labels out, saying so once.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "OGLLabel.h"
#include "OGLViewFixture.h"
#include "platform/WindowSystem.h"
// After gl.h.
#include <GL/glext.h>

namespace ogl::testing {
namespace {

namespace gl = plat::testing;

// The bindings and settings the labels change in a core profile.
using Bound = std::array<GLint, 8>;

Bound BoundNow() {
  GLint blendSource = 0;
  GLint arrayBuffer = 0;
  GLint activeTexture = 0;
  glGetIntegerv(GL_BLEND_SRC_RGB, &blendSource);
  glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
  glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
  return {static_cast<GLint>(gl::CurrentProgram()),
          static_cast<GLint>(gl::VertexArrayBinding()),
          arrayBuffer,
          static_cast<GLint>(gl::TextureBinding2D()),
          activeTexture,
          gl::IsEnabled(GL_BLEND),
          gl::IsEnabled(GL_DEPTH_TEST),
          blendSource};
}

// OnPaint binds objects of its own, as a core-profile scene does.
struct CoreScene {
  bool bind = true;
  Bound left{};
  void Paint(plat::TObject* /*sender*/) {
    gl::CallLog::Instance().Add("OnPaint");
    if (!bind) return;
    reinterpret_cast<PFNGLUSEPROGRAMPROC>(plat::wglGetProcAddress("glUseProgram"))(77);
    reinterpret_cast<PFNGLBINDVERTEXARRAYPROC>(plat::wglGetProcAddress("glBindVertexArray"))(88);
    reinterpret_cast<PFNGLBINDBUFFERPROC>(plat::wglGetProcAddress("glBindBuffer"))(GL_ARRAY_BUFFER, 66);
    reinterpret_cast<PFNGLACTIVETEXTUREPROC>(plat::wglGetProcAddress("glActiveTexture"))(GL_TEXTURE0 + 2);
    glBindTexture(GL_TEXTURE_2D, 55);
    glEnable(GL_DEPTH_TEST);
    glBlendFunc(GL_SRC_ALPHA, GL_SRC_ALPHA);
    left = BoundNow();
  }
};

class LabelCoreProfileTest : public OGLViewTest {
 protected:
  explicit LabelCoreProfileTest(bool withCalls = true) : camera(new TOGLCamera(form)) {
    if (withCalls) gl::DefineCoreProfileCalls(backend());
    scene.bind = withCalls;
    view->SetContextMajor(3);
    view->SetContextMinor(2);
    view->SetContextProfile(cpCore);
    view->SetCamera(camera);
    view->SetOnPaint(plat::TNotifyEvent::Bind<&CoreScene::Paint>(&scene));
    first = NewLabel("Label1", "Hi");
    second = NewLabel("Label2", "you");
    PaintPending();
  }

  TOGLLabel* NewLabel(const std::string& name, const std::string& text) {
    auto* label = new TOGLLabel(form);
    label->SetName(name);
    label->SetFontName("DejaVu Sans");
    label->SetText(text);
    label->SetY(30.0F);
    label->SetView(view);
    return label;
  }

  static long Count(const std::vector<std::string>& entries, const std::string& prefix) {
    return std::count_if(entries.begin(), entries.end(), [&](const std::string& e) { return e.starts_with(prefix); });
  }

  TOGLCamera* camera;
  CoreScene scene;
  TOGLLabel* first = nullptr;
  TOGLLabel* second = nullptr;
};

TEST_F(LabelCoreProfileTest, DrawsTheViewsLabelsWithOneProgramAndOneDrawForEachFont) {
  const std::vector<std::string> frame = Frame();
  EXPECT_EQ(Count(frame, "glCreateProgram"), 0) << "built in the first frame";
  const std::vector<std::string> after = Between(frame, "OnPaint", "SwapBuffers(1002)");
  EXPECT_EQ(Count(after, "glDrawArrays"), 1);
  EXPECT_EQ(std::count(after.begin(), after.end(), "glDrawArrays(GL_TRIANGLES, 0, 30)"), 1) << "five glyphs";
  for (const char* fixed : {"glBegin", "glPushAttrib", "glLoadMatrixf", "glMatrixMode", "glColor", "glTexEnvi"}) {
    EXPECT_EQ(Count(frame, fixed), 0) << fixed;
  }
  EXPECT_EQ(Count(frame, "glTexImage2D"), 0) << "no new glyph, no upload";
  second->SetFontSize(20);
  const std::vector<std::string> two = Between(Frame(), "OnPaint", "SwapBuffers(1002)");
  EXPECT_EQ(std::count(two.begin(), two.end(), "glDrawArrays(GL_TRIANGLES, 0, 12)"), 1);
  EXPECT_EQ(std::count(two.begin(), two.end(), "glDrawArrays(GL_TRIANGLES, 12, 18)"), 1) << "after the first font's";
  EXPECT_EQ(Count(two, "glCreateProgram"), 0);
}

// The glyphs' vertices go into the buffer again only when what places them changed.
TEST_F(LabelCoreProfileTest, TheBufferTakesTheGlyphsAgainOnlyWhenALabelTheCameraOrTheClientAreaChanges) {
  const auto uploads = [this] { return Count(Between(Frame(), "OnPaint", "SwapBuffers(1002)"), "glBufferData"); };
  const struct {
    const char* name;
    std::function<void()> change;
    long uploads;
  } cases[] = {
      {"nothing", [] {}, 0},
      {"a label's text", [this] { second->SetText("them"); }, 1},
      {"a label's colour", [this] { first->SetColor(plat::clRed); }, 1},
      {"the camera", [this] { camera->Position()->Set(0.0F, 1.0F, 7.0F); }, 1},
      {"the client area", [this] { view->SetWidth(view->Width() + 10); }, 1},
      {"a label leaving", [this] { second->SetView(nullptr); }, 1},
  };
  uploads();
  for (const auto& c : cases) {
    c.change();
    EXPECT_EQ(uploads(), c.uploads) << c.name;
    EXPECT_EQ(uploads(), 0) << "the frame after " << c.name;
  }
}

TEST_F(LabelCoreProfileTest, PutsBackWhatOnPaintLeftBound) {
  Frame();
  EXPECT_EQ(scene.left[0], 77);
  EXPECT_EQ(BoundNow(), scene.left);
}

TEST_F(LabelCoreProfileTest, GivesItsObjectsBackBeforeTheContextGoes) {
  EXPECT_EQ(gl::LiveObjects(), 4) << "a program, a vertex array, a buffer and a texture";
  ClearLog();
  view->SetSamples(4);  // a new window and context
  const std::vector<std::string> entries = log();
  const auto gone = std::find_if(entries.begin(), entries.end(),
                                 [](const std::string& e) { return e.starts_with("wglDeleteContext"); });
  ASSERT_NE(gone, entries.end());
  const std::vector<std::string> before(entries.begin(), gone);
  EXPECT_EQ(Count(before, "glDeleteProgram"), 1);
  EXPECT_EQ(Count(before, "glDeleteTextures"), 1);
  EXPECT_EQ(gl::LiveObjects(), 0);
  EXPECT_EQ(Count(Frame(), "glCreateProgram"), 1) << "built again in the new context";
  plat::Free(first);
  plat::Free(second);
  EXPECT_EQ(gl::LiveObjects(), 0) << "labels freed before their view";
}

class LabelWithoutCoreCallsTest : public LabelCoreProfileTest {
 protected:
  LabelWithoutCoreCallsTest() : LabelCoreProfileTest(false) {}
};

TEST_F(LabelWithoutCoreCallsTest, LeavesTheLabelsOutAndSaysSoOnce) {
  ::testing::internal::CaptureStderr();
  view->SetSamples(4);  // a context whose first frame is seen here
  PaintPending();
  const std::vector<std::string> later = Frame();
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(said, "ogl: Label1: the context has no glCreateShader\n");
  EXPECT_EQ(Count(later, "wglGetProcAddress"), 0) << "not tried again in the same context";
  EXPECT_EQ(Count(later, "glDrawArrays"), 0);
}

}  // namespace
}  // namespace ogl::testing
