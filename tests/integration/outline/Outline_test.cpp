// The selection outline on Mesa: a box picked through the pick helpers with its own matrix, then
// outlined, shows the outline's colour at every corner and along every edge where the view's
// camera puts them, within a pixel, in a fixed-function and in a core-profile view; its
// silhouette hugs its shape from outside; a pick in
// empty space selects nothing; and the next frame's OnPaint finds the state the last one left.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <optional>
#include <vector>

#include "CaptureFixture.h"
#include "OGLSelectionOutline.h"
#include "PickObject.h"
#include "ScreenPoints.h"
#include "platform/OpenGL.h"
// After gl.h.
#include <GL/glext.h>

namespace capturetest {
namespace {

using ::testing::Values;

constexpr plat::TRgba kYellow{255, 255, 0, 255};
constexpr plat::TRgba kRed{255, 0, 0, 255};
constexpr plat::TRgba kBlack{0, 0, 0, 255};

// The box from (-1, -0.5, -1) to (1, 0.5, 1): its corners and its twelve faces' triangles.
constexpr std::array<float, 24> kCorners = {-1, -0.5F, -1, 1, -0.5F, -1, -1, 0.5F, -1, 1, 0.5F, -1,
                                            -1, -0.5F, 1,  1, -0.5F, 1,  -1, 0.5F, 1,  1, 0.5F, 1};
const std::vector<std::uint32_t> kTriangles = {0, 1, 3, 0, 3, 2, 4, 5, 7, 4, 7, 6, 0, 2, 6, 0, 6, 4,
                                               1, 3, 7, 1, 7, 5, 0, 1, 5, 0, 5, 4, 2, 3, 7, 2, 7, 6};

// Turned 30 degrees about Y and moved by (0.5, 0, -0.5).
ogl::pick::Matrix Placement() {
  const float c = std::cos(std::numbers::pi_v<float> / 6);
  const float s = std::sin(std::numbers::pi_v<float> / 6);
  return {c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0.5F, 0, -0.5F, 1};
}

ogl::pick::Vec3 Placed(const ogl::pick::Matrix& m, ogl::pick::Vec3 p) {
  return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
          m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// The box in red, drawn with its placement on the view's model-view.
void DrawBox() {
  glPushMatrix();
  glMultMatrixf(Placement().data());
  glColor3f(1, 0, 0);
  glBegin(GL_TRIANGLES);
  for (const std::uint32_t corner : kTriangles) glVertex3fv(&kCorners[corner * 3]);
  glEnd();
  glPopMatrix();
}

// A red box on black, seen from (0, 4, 6) looking down onto the origin.
class OutlineTest : public CaptureTest {
 protected:
  OutlineTest()
      : outline(new ogl::TOGLSelectionOutline(form)),
        object(std::make_shared<const ogl::pick::TPickMesh>(std::vector<float>(kCorners.begin(), kCorners.end()),
                                                            kTriangles),
               Placement()) {
    view->SetBackgroundColor(plat::clBlack);
    camera->Position()->Set(0.0F, 4.0F, 6.0F);
    camera->Rotation()->Set(33.7F, 0.0F, 0.0F);
    camera->SetViewNear(0.5F);
    camera->SetViewFar(100.0F);
    outline->SetView(view);
  }

  void UseCoreProfile() {
    view->SetContextMajor(3);
    view->SetContextMinor(2);
    view->SetContextProfile(ogl::cpCore);
  }

  // Picks at the client point as a click there would, and outlines what it hit.
  bool SelectAt(Pixel at) {
    const std::optional<ogl::pick::Ray> ray = view->RayAt(at.x, at.y);
    EXPECT_TRUE(ray.has_value());
    const std::vector<ogl::pick::TPickObject> objects = {object};
    if (!ray || !ogl::pick::PickNearest(objects, *ray)) return false;
    outline->Select(object.Mesh().Bounds(), object.Transform());
    return true;
  }

  Pixel ProjectPlaced(ogl::pick::Vec3 p) const {
    const ogl::pick::Vec3 world = Placed(Placement(), p);
    return Project(*view, world.x, world.y, world.z);
  }

  // Each corner and the middle of each edge show the outline.
  void ExpectTheOutlineAtTheBoxsEdges(const plat::TRgbaImage& picture) const {
    for (int i = 0; i < 8; ++i) {
      const ogl::pick::Vec3 corner{kCorners[i * 3], kCorners[i * 3 + 1], kCorners[i * 3 + 2]};
      EXPECT_TRUE(NearPixel(picture, ProjectPlaced(corner), kYellow)) << "corner " << i;
      for (const int axis : {1, 2, 4}) {
        if ((i & axis) != 0) continue;
        const ogl::pick::Vec3 other{kCorners[(i | axis) * 3], kCorners[(i | axis) * 3 + 1],
                                    kCorners[(i | axis) * 3 + 2]};
        EXPECT_TRUE(NearPixel(picture, ProjectPlaced((corner + other) * 0.5), kYellow))
            << "the edge from corner " << i << " along " << axis;
      }
    }
  }

  static int Count(const plat::TRgbaImage& picture, plat::TRgba color) {
    int count = 0;
    for (int y = 0; y < picture.Height; ++y) {
      for (int x = 0; x < picture.Width; ++x) count += static_cast<int>(picture.At(x, y) == color);
    }
    return count;
  }

  ogl::TOGLSelectionOutline* outline;
  ogl::pick::TPickObject object;
};

TEST_P(OutlineTest, APickedBoxIsOutlinedWhereTheCameraPutsItsEdges) {
  scene = DrawBox;
  ASSERT_TRUE(ShowAndPaint()) << view->RenderContextError();
  EXPECT_EQ(Count(view->CaptureFrame(), kYellow), 0) << "nothing selected yet";
  ASSERT_TRUE(SelectAt(ProjectPlaced({0, 0.5, 0})));
  const plat::TRgbaImage picture = view->CaptureFrame();
  ExpectTheOutlineAtTheBoxsEdges(picture);
  // The top face's middle is the box's, not the outline's.
  const Pixel middle = ProjectPlaced({0, 0.5, 0});
  EXPECT_EQ(picture.At(static_cast<int>(middle.x), static_cast<int>(middle.y)), kRed);
  outline->ClearSelection();
  EXPECT_EQ(Count(view->CaptureFrame(), kYellow), 0) << "cleared";
}

// Whether a pixel of `color` lies within `reach` pixels of (x, y).
bool Within(const plat::TRgbaImage& picture, int x, int y, int reach, plat::TRgba color) {
  for (int dy = -reach; dy <= reach; ++dy) {
    for (int dx = -reach; dx <= reach; ++dx) {
      const int px = x + dx;
      const int py = y + dy;
      if (px >= 0 && py >= 0 && px < picture.Width && py < picture.Height && picture.At(px, py) == color) return true;
    }
  }
  return false;
}

// The silhouette outlines the box's shape from outside: no pixel of the box but those on its
// border turns yellow (the box outline draws the edges between its visible faces over it), every
// yellow pixel lies within the band of the line width beside the box, and the band reaches the
// shape's extreme corners.
TEST_P(OutlineTest, APickedBoxsSilhouetteHugsItsShapeFromOutside) {
  scene = DrawBox;
  ASSERT_TRUE(ShowAndPaint()) << view->RenderContextError();
  const plat::TRgbaImage before = view->CaptureFrame();
  ASSERT_TRUE(SelectAt(ProjectPlaced({0, 0.5, 0})));
  outline->SelectSilhouette(object.Mesh(), object.Transform());
  const plat::TRgbaImage after = view->CaptureFrame();
  int yellow = 0;
  for (int y = 0; y < after.Height; ++y) {
    for (int x = 0; x < after.Width; ++x) {
      if (before.At(x, y) == kRed && !Within(before, x, y, 1, kBlack)) {
        EXPECT_EQ(after.At(x, y), kRed) << "inside the box: " << x << ", " << y;
      }
      if (after.At(x, y) != kYellow) continue;
      ++yellow;
      EXPECT_TRUE(Within(before, x, y, 3, kRed)) << "beside the box: " << x << ", " << y;
    }
  }
  EXPECT_GT(yellow, 100);
  std::vector<Pixel> corners;
  for (int i = 0; i < 8; ++i)
    corners.push_back(ProjectPlaced({kCorners[i * 3], kCorners[i * 3 + 1], kCorners[i * 3 + 2]}));
  const auto extreme = [&](auto less) { return *std::min_element(corners.begin(), corners.end(), less); };
  for (const Pixel& p :
       {extreme([](Pixel a, Pixel b) { return a.x < b.x; }), extreme([](Pixel a, Pixel b) { return a.x > b.x; }),
        extreme([](Pixel a, Pixel b) { return a.y < b.y; }), extreme([](Pixel a, Pixel b) { return a.y > b.y; })}) {
    EXPECT_TRUE(Within(after, static_cast<int>(p.x), static_cast<int>(p.y), 2, kYellow)) << p.x << ", " << p.y;
  }
}

TEST_P(OutlineTest, APickInEmptySpaceSelectsNothing) {
  scene = DrawBox;
  ASSERT_TRUE(ShowAndPaint()) << view->RenderContextError();
  EXPECT_FALSE(SelectAt({2.5, 2.5}));
  EXPECT_FALSE(outline->HasSelection());
}

TEST_P(OutlineTest, APickedBoxIsOutlinedWhereTheCameraPutsItsEdgesInACoreProfile) {
  UseCoreProfile();
  ASSERT_TRUE(ShowAndPaint()) << view->RenderContextError();
  ASSERT_EQ(view->ActualFormat().ContextProfile, ogl::cpCore);
  ASSERT_TRUE(SelectAt(ProjectPlaced({0, 0.5, 0})));
  ExpectTheOutlineAtTheBoxsEdges(view->CaptureFrame());
}

// What the outline changes it gives back: each OnPaint after an outlined frame finds what the
// one before it left, with the depth test on and a line width of its own, for a box and for a
// silhouette, which draws there too.
TEST_P(OutlineTest, OnPaintFindsTheStateTheLastOnePaintLeftInACoreProfile) {
  UseCoreProfile();
  using State = std::array<GLint, 8>;
  std::vector<State> found;
  const auto state = [] {
    State s{};
    glGetIntegerv(GL_CURRENT_PROGRAM, &s[0]);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &s[1]);
    s[2] = glIsEnabled(GL_DEPTH_TEST);
    GLboolean mask = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
    s[3] = mask;
    GLfloat width = 0.0F;
    glGetFloatv(GL_LINE_WIDTH, &width);
    s[4] = static_cast<GLint>(width * 4);
    glGetIntegerv(GL_DEPTH_FUNC, &s[5]);
    glGetIntegerv(GL_POLYGON_MODE, &s[6]);
    s[7] = glIsEnabled(GL_POLYGON_OFFSET_LINE);
    return s;
  };
  scene = [&] {
    found.push_back(state());
    glEnable(GL_DEPTH_TEST);
    glLineWidth(1.5F);
    found.push_back(state());
  };
  ASSERT_TRUE(ShowAndPaint()) << view->RenderContextError();
  for (const bool silhouette : {false, true}) {
    SCOPED_TRACE(silhouette ? "a silhouette" : "a box");
    ASSERT_TRUE(SelectAt(ProjectPlaced({0, 0.5, 0})));
    if (silhouette) outline->SelectSilhouette(object.Mesh(), object.Transform());
    const plat::TRgbaImage picture = view->CaptureFrame();
    EXPECT_GT(Count(picture, kYellow), 100);
    (void)view->CaptureFrame();
    ASSERT_GE(found.size(), 6U);
    EXPECT_EQ(found[found.size() - 2], found[found.size() - 3]);
    EXPECT_EQ(found[found.size() - 3], (State{0, 0, 1, 1, 6, GL_LESS, GL_FILL, 0}));
  }
}

INSTANTIATE_TEST_SUITE_P(Headless, OutlineTest, Values("headless"));
INSTANTIATE_TEST_SUITE_P(X11, OutlineTest, Values("x11"));

}  // namespace
}  // namespace capturetest
