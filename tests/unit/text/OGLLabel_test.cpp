// The label's settings and description, and its part of a fixed-function frame with the
// recording OpenGL: after OnPaint and the grid, before the swap; a view that no label names
// draws as before, call for call; every setting it changes put back; glyphs at the screen's
// pixel size; one atlas texture per font and size in a view, given back before its context goes.
#include "OGLLabel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "GlyphFont.h"
#include "OGLGrid.h"
#include "OGLViewFixture.h"
#include "Registration.h"
#include "platform/Description.h"

namespace ogl::testing {
namespace {

namespace gl = plat::testing;

struct Settings {
  std::array<bool, 6> enabled;
  std::array<GLenum, 2> blendFunc;
  std::array<float, 4> color;
  GLenum matrixMode;
  std::array<float, 16> modelView;
  std::array<float, 16> projection;
  GLuint texture;
  GLint textureEnv;
  int attribDepth;

  friend bool operator==(const Settings&, const Settings&) = default;
};

Settings Now() {
  std::array<bool, 6> enabled{};
  const GLenum caps[] = {GL_LIGHTING, GL_TEXTURE_2D, GL_DEPTH_TEST, GL_BLEND, GL_FOG, GL_CULL_FACE};
  std::transform(std::begin(caps), std::end(caps), enabled.begin(), [](GLenum cap) { return gl::IsEnabled(cap); });
  return {enabled,
          gl::BlendFunc(),
          gl::CurrentColor(),
          gl::MatrixMode(),
          gl::ModelViewMatrix(),
          gl::ProjectionMatrix(),
          gl::TextureBinding2D(),
          gl::TextureEnvMode(),
          gl::AttribStackDepth()};
}

// OnPaint leaves odd settings of its own, and notes what it left.
struct Scene {
  Settings left{};
  void Paint(plat::TObject* /*sender*/) {
    gl::CallLog::Instance().Add("OnPaint");
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, 99);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
    glColor4f(0.25F, 0.5F, 0.75F, 0.5F);
    glTranslatef(1.0F, 2.0F, 3.0F);
    glMatrixMode(GL_PROJECTION);
    left = Now();
  }
};

class LabelTest : public OGLViewTest {
 protected:
  LabelTest() : camera(new TOGLCamera(form)) {
    camera->SetName("Camera1");
    camera->Position()->Set(0.0F, 0.0F, 5.0F);
    view->SetCamera(camera);
    view->SetOnPaint(plat::TNotifyEvent::Bind<&Scene::Paint>(&scene));
  }

  TOGLLabel* NewLabel(const std::string& text, TOGLView* into) {
    auto* label = new TOGLLabel(form);
    label->SetFontName("DejaVu Sans");
    label->SetText(text);
    label->SetX(20.0F);
    label->SetY(40.0F);
    label->SetView(into);
    return label;
  }

  static long Count(const std::vector<std::string>& entries, const std::string& prefix) {
    return std::count_if(entries.begin(), entries.end(), [&](const std::string& e) { return e.starts_with(prefix); });
  }

  static std::ptrdiff_t IndexOf(const std::vector<std::string>& entries, std::string_view prefix) {
    const auto found =
        std::find_if(entries.begin(), entries.end(), [prefix](const std::string& e) { return e.starts_with(prefix); });
    EXPECT_NE(found, entries.end()) << "no " << prefix;
    return found - entries.begin();
  }

  TOGLCamera* camera;
  Scene scene;
};

TEST_F(LabelTest, StartsWhiteTwelvePointSansAtTheClientOriginInNoView) {
  const TOGLLabel label(nullptr);
  EXPECT_EQ(label.View(), nullptr);
  EXPECT_EQ(label.Text(), "");
  EXPECT_EQ(label.FontName(), "Sans");
  EXPECT_EQ(label.FontSize(), 12);
  EXPECT_EQ(label.Color(), plat::clWhite);
  EXPECT_EQ(label.Placement(), lpClient);
  EXPECT_EQ(label.X(), 0.0F);
}

TEST_F(LabelTest, ADescriptionCarriesEverySettingAndReadsBackToTheSameText) {
  RegisterComponentClasses();
  form->SetName("Form2");
  view->SetName("View1");
  TOGLLabel* label = NewLabel("Pump \xE2\x84\x96 3", view);
  label->SetName("Label1");
  label->SetFontSize(14);
  label->SetColor(plat::clYellow);
  label->SetPlacement(lpWorld);
  label->SetZ(-1.5F);
  const std::string text = plat::WriteDescription(*form);
  EXPECT_NE(text.find("  object Label1: TOGLLabel\n"
                      "    View = View1\n"
                      "    Text = 'Pump "),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("    FontName = 'DejaVu Sans'\n"
                      "    FontSize = 14\n"
                      "    Color = clYellow\n"
                      "    Placement = lpWorld\n"
                      "    X = 20.0\n"
                      "    Y = 40.0\n"
                      "    Z = -1.5\n"
                      "  end\n"),
            std::string::npos)
      << text;
  plat::Free(form);

  auto* read = new plat::TForm(&application());
  plat::ReadDescription(*read, text, "label");
  const auto* l = dynamic_cast<TOGLLabel*>(read->FindComponent("Label1"));
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->View(), read->FindComponent("View1"));
  EXPECT_EQ(l->Text(), "Pump \xE2\x84\x96 3");
  EXPECT_EQ(l->Placement(), lpWorld);
  EXPECT_EQ(plat::WriteDescription(*read), text);
}

TEST_F(LabelTest, AViewThatNoLabelNamesDrawsItsFrameCallForCall) {
  ShowView();
  const std::vector<std::string> alone = Frame();
  TOGLView* other = NewView();
  NewLabel("elsewhere", other);
  EXPECT_EQ(Frame(), alone) << "a label of another view";
  TOGLLabel* here = NewLabel("here", view);
  EXPECT_NE(Frame(), alone);
  plat::Free(here);
  EXPECT_EQ(Frame(), alone) << "a label freed";
}

TEST_F(LabelTest, DrawsAfterOnPaintAndTheGridAndPutsBackEverySettingItChanges) {
  NewLabel("Hi", view);
  auto* grid = new TOGLGrid(form);
  grid->SetView(view);
  ShowView();
  const std::vector<std::string> frame = Frame();
  const auto paint = IndexOf(frame, "OnPaint");
  const auto lines = IndexOf(frame, "glBegin(GL_LINES)");
  const auto glyphs = IndexOf(frame, "glBegin(GL_TRIANGLES)");
  const auto swap = IndexOf(frame, "SwapBuffers");
  EXPECT_LT(paint, lines);
  EXPECT_LT(lines, glyphs);
  EXPECT_LT(glyphs, swap);
  EXPECT_EQ(Count(Between(frame, "glBegin(GL_TRIANGLES)", "glEnd()"), "glVertex2f"), 2 * 6) << "two glyphs";
  EXPECT_EQ(Now(), scene.left);
}

// The glyphs' vertices, as the log shows them.
std::vector<std::array<float, 2>> GlyphVertices(const std::vector<std::string>& frame) {
  std::vector<std::array<float, 2>> vertices;
  for (const std::string& entry : frame) {
    std::array<float, 2> v{};
    if (std::sscanf(entry.c_str(), "glVertex2f(%f, %f)", &v[0], &v[1]) == 2) vertices.push_back(v);
  }
  return vertices;
}

// The glyph of "H" at the label's point: its left edge at the pen plus its bearing, its bottom on
// the baseline, as high as the font's "H" at the pixel size of the screen's resolution.
TEST_F(LabelTest, GlyphsTakeTheScreensPixelSizeAndSitOnTheBaselineAtTheLabelsPoint) {
  for (const int dpi : {96, 192}) {
    backend().SetScreen(dpi, {0, 0, 1024, 768});
    TOGLLabel* label = NewLabel("H", view);
    ShowView();
    const int pixels = dpi == 96 ? 16 : 32;
    EXPECT_EQ(label->PixelSize(), pixels);
    std::string error;
    const text::AtlasGlyph& h = text::TGlyphFont::Find("DejaVu Sans", pixels, error)->Glyph(U'H');
    const std::vector<std::array<float, 2>> vertices = GlyphVertices(Frame());
    ASSERT_EQ(vertices.size(), 6U) << dpi;
    const auto [left, right] = std::minmax({vertices[0][0], vertices[1][0], vertices[2][0]});
    const auto [top, bottom] = std::minmax({vertices[0][1], vertices[1][1], vertices[2][1]});
    EXPECT_EQ(left, 20.0F + static_cast<float>(h.left)) << dpi;
    EXPECT_EQ(right - left, static_cast<float>(h.width));
    EXPECT_EQ(bottom, 40.0F - static_cast<float>(h.top) + static_cast<float>(h.height));
    EXPECT_EQ(bottom - top, static_cast<float>(h.height));
    plat::Free(label);
  }
}

TEST_F(LabelTest, AWorldPointBehindTheCameraDrawsNothing) {
  TOGLLabel* label = NewLabel("H", view);
  label->SetPlacement(lpWorld);
  label->SetX(0.0F);
  label->SetY(0.0F);
  ShowView();
  EXPECT_EQ(GlyphVertices(Frame()).size(), 6U) << "in front of the camera";
  label->SetZ(10.0F);
  EXPECT_TRUE(GlyphVertices(Frame()).empty());
}

// The view's glyph vertices are kept from frame to frame: after each change that moves a world
// label on the screen, its glyphs are where a label made anew in that state puts them.
TEST_F(LabelTest, AWorldLabelsGlyphsFollowTheCameraAndTheClientAreaFromFrameToFrame) {
  const auto worldLabel = [this] {
    TOGLLabel* label = NewLabel("H", view);
    label->SetPlacement(lpWorld);
    label->SetX(0.5F);
    label->SetY(0.25F);
    return label;
  };
  TOGLLabel* label = worldLabel();
  ShowView();
  const struct {
    const char* name;
    std::function<void()> change;
  } cases[] = {
      {"the camera moved", [this] { camera->Position()->Set(1.0F, 0.5F, 4.0F); }},
      {"the camera turned", [this] { camera->Rotation()->Set(0.0F, 10.0F, 0.0F); }},
      {"the client area grew",
       [this] { view->SetBounds(view->Left(), view->Top(), view->Width() + 40, view->Height()); }},
  };
  for (const auto& c : cases) {
    const std::vector<std::array<float, 2>> before = GlyphVertices(Frame());
    c.change();
    const std::vector<std::array<float, 2>> kept = GlyphVertices(Frame());
    plat::Free(label);
    label = worldLabel();
    EXPECT_EQ(kept, GlyphVertices(Frame())) << c.name;
    EXPECT_NE(kept, before) << c.name;
  }
}

TEST_F(LabelTest, LabelsOfAFontAndSizeShareOneTextureGivenBackBeforeTheContextGoes) {
  NewLabel("one", view);
  NewLabel("two", view);
  TOGLLabel* larger = NewLabel("three", view);
  larger->SetFontSize(24);
  PaintPending();
  EXPECT_EQ(Count(log(), "glGenTextures"), 2) << "12 and 24 points";
  EXPECT_EQ(gl::LiveObjects(), 2);
  const std::vector<std::string> frame = Frame();
  EXPECT_EQ(Count(frame, "glTexImage2D"), 0) << "no new glyph, no upload";
  EXPECT_EQ(Count(frame, "glBegin(GL_TRIANGLES)"), 2) << "the glyphs of each font at once";
  EXPECT_EQ(Count(frame, "glPushAttrib"), 1) << "the view's labels drawn together";
  larger->SetText("four");
  EXPECT_EQ(Count(Frame(), "glTexImage2D"), 1) << "new glyphs in one atlas";

  ClearLog();
  view->SetSamples(4);  // a new window and context
  const std::vector<std::string> entries = log();
  const auto gone = std::find_if(entries.begin(), entries.end(),
                                 [](const std::string& e) { return e.starts_with("wglDeleteContext"); });
  ASSERT_NE(gone, entries.end());
  EXPECT_EQ(Count({entries.begin(), gone}, "glDeleteTextures"), 2);
  EXPECT_EQ(gl::LiveObjects(), 0);
  EXPECT_EQ(Count(Frame(), "glGenTextures"), 2) << "made again in the new context";
}

TEST_F(LabelTest, TheLastLabelToLeaveAViewGivesBackItsTexture) {
  TOGLLabel* first = NewLabel("one", view);
  TOGLLabel* second = NewLabel("two", view);
  ShowView();
  ASSERT_EQ(gl::LiveObjects(), 1);
  plat::Free(first);
  EXPECT_EQ(gl::LiveObjects(), 1) << "the other label still draws from it";
  second->SetView(nullptr);
  EXPECT_EQ(gl::LiveObjects(), 0);
}

}  // namespace
}  // namespace ogl::testing
