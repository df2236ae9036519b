// The view's ray under a client point: every pixel corner of a small view, for cameras turned,
// moved, wide and narrow, lands back on that corner through the matrices the frame loads (a
// fixed-function frame) or hands to shaders (a core-profile frame); the views that have no
// ray say so; and the point under a pixel, from the depth the last frame read back, lies on
// that ray at that depth.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>

#include "OGLViewFixture.h"

namespace ogl::testing {
namespace {

constexpr int kWidth = 8;
constexpr int kHeight = 6;

struct CameraCase {
  const char* name;
  std::array<float, 3> position;
  std::array<float, 3> rotation;  // X, Y, Z
  float angle;
  float nearPlane;
  float farPlane;
};

const CameraCase kCameras[] = {
    {"default", {0.0F, 0.2F, 2.0F}, {0.0F, 0.0F, 0.0F}, 45.0F, 0.1F, 10.0F},
    {"turned and moved", {1.0F, 2.0F, 3.0F}, {10.0F, 20.0F, 30.0F}, 60.0F, 0.5F, 50.0F},
    {"wide, turned over", {-4.0F, 0.5F, 7.0F}, {-35.0F, 200.0F, -90.0F}, 150.0F, 0.01F, 100.0F},
    {"narrow, far away", {30.0F, -12.0F, 250.0F}, {75.0F, -130.0F, 5.0F}, 1.0F, 1.0F, 1000.0F},
};

void PrintTo(const CameraCase& c, std::ostream* out) { *out << c.name; }

using Matrix = std::array<float, 16>;

// The projection and model-view that the paint callback finds: loaded by a fixed-function
// frame, handed to shaders by a core-profile one.
struct MatrixProbe {
  TOGLView* view = nullptr;
  Matrix projection{};
  Matrix modelView{};
  void Paint(plat::TObject* /*sender*/) {
    const bool core = view->ContextProfile() == cpCore;
    projection = core ? view->ProjectionMatrix() : plat::testing::ProjectionMatrix();
    modelView = core ? view->ViewMatrix() : plat::testing::ModelViewMatrix();
  }
};

// Where `point` lands: client x and y (y downwards) and the depth in normalised coordinates.
std::array<double, 3> Project(const MatrixProbe& probe, const pick::Vec3& point) {
  const std::array<double, 4> world = {point.x, point.y, point.z, 1.0};
  std::array<double, 4> eye{};
  std::array<double, 4> clip{};
  for (int row = 0; row < 4; ++row) {
    for (int k = 0; k < 4; ++k) eye[row] += probe.modelView[k * 4 + row] * world[k];
  }
  for (int row = 0; row < 4; ++row) {
    for (int k = 0; k < 4; ++k) clip[row] += probe.projection[k * 4 + row] * eye[k];
  }
  return {(clip[0] / clip[3] + 1.0) * 0.5 * kWidth, (1.0 - clip[1] / clip[3]) * 0.5 * kHeight, clip[2] / clip[3]};
}

class OGLViewRayTest : public OGLViewTest,
                       public ::testing::WithParamInterface<std::tuple<CameraCase, TContextProfile>> {
 protected:
  OGLViewRayTest() : camera(new TOGLCamera(form)) {
    const auto& [c, profile] = GetParam();
    if (profile == cpCore) {
      view->SetContextMajor(3);
      view->SetContextMinor(3);
      view->SetContextProfile(cpCore);
    }
    view->SetBounds(8, 8, kWidth, kHeight);
    camera->Position()->PutX(c.position[0]);
    camera->Position()->PutY(c.position[1]);
    camera->Position()->PutZ(c.position[2]);
    camera->Rotation()->PutX(c.rotation[0]);
    camera->Rotation()->PutY(c.rotation[1]);
    camera->Rotation()->PutZ(c.rotation[2]);
    camera->SetViewAngle(c.angle);
    camera->SetViewNear(c.nearPlane);
    camera->SetViewFar(c.farPlane);
    view->SetCamera(camera);
    probe.view = view;
    view->SetOnPaint(plat::TNotifyEvent::Bind<&MatrixProbe::Paint>(&probe));
    ShowView();
  }
  TOGLCamera* camera;
  MatrixProbe probe;
};

TEST_P(OGLViewRayTest, EveryPointOfTheRayUnderAPixelCornerLandsOnThatCorner) {
  const CameraCase& c = std::get<0>(GetParam());
  // Screen positions are good to a few float roundings of the matrices, relative to the
  // picture's half-size in normalised coordinates.
  constexpr double kPixels = 1e-3;
  for (int y = 0; y <= kHeight; ++y) {
    for (int x = 0; x <= kWidth; ++x) {
      const std::optional<pick::Ray> ray = view->RayAt(x, y);
      ASSERT_TRUE(ray.has_value()) << x << ", " << y;
      EXPECT_NEAR(orbit::Length(ray->direction), 1.0, 1e-12);
      const double depth = c.farPlane - c.nearPlane;
      double lastDepth = -2.0;
      for (const double t : {0.0, depth * 0.01, depth * 0.5, depth * 0.9}) {
        const auto [px, py, pz] = Project(probe, pick::PointAt(*ray, t));
        EXPECT_NEAR(px, x, kPixels) << "corner " << x << ", " << y << " at " << t;
        EXPECT_NEAR(py, y, kPixels) << "corner " << x << ", " << y << " at " << t;
        EXPECT_GT(pz, lastDepth) << "the ray goes into the picture";
        lastDepth = pz;
      }
      EXPECT_NEAR(Project(probe, ray->origin)[2], -1.0, 1e-3) << "the ray starts on the near plane";
    }
  }
}

TEST_P(OGLViewRayTest, ThePointUnderAPixelLiesOnItsRayAtTheDepthTheFrameDrew) {
  view->SetKeepDepth(true);
  for (const float base : {0.0F, 0.5F, 0.9F}) {
    // Deeper to the right and upwards, so that a pixel read from the wrong place shows.
    const auto depthAt = [base](int column, int row) { return base + 0.001F * column + 0.01F * row; };
    plat::testing::SetReadDepth(depthAt);
    Frame();
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const float depth = depthAt(x, kHeight - 1 - y);
        const std::optional<pick::Vec3> point = view->PointAt(x + 0.5, y + 0.5);
        ASSERT_TRUE(point.has_value()) << x << ", " << y << " at depth " << depth;
        const auto [px, py, pz] = Project(probe, *point);
        EXPECT_NEAR(px, x + 0.5, 1e-3) << x << ", " << y << " at depth " << depth;
        EXPECT_NEAR(py, y + 0.5, 1e-3) << x << ", " << y << " at depth " << depth;
        EXPECT_NEAR((pz + 1.0) * 0.5, depth, 1e-4) << x << ", " << y << " at depth " << depth;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cameras, OGLViewRayTest,
                         ::testing::Combine(::testing::ValuesIn(kCameras), ::testing::Values(cpCompatibility, cpCore)),
                         [](const auto& info) {
                           std::string name = std::string(std::get<0>(info.param).name) +
                                              (std::get<1>(info.param) == cpCore ? "_core" : "_fixed");
                           for (char& ch : name) {
                             if (std::isalnum(static_cast<unsigned char>(ch)) == 0) ch = '_';
                           }
                           return name;
                         });

TEST_F(OGLViewTest, AViewWithoutAPictureHasNoRay) {
  struct Case {
    const char* name;
    void (*set)(TOGLView&, TOGLCamera&);
  };
  const Case cases[] = {
      {"no camera", [](TOGLView& v, TOGLCamera&) { v.SetCamera(nullptr); }},
      {"no width", [](TOGLView& v, TOGLCamera&) { v.SetBounds(8, 8, 0, 6); }},
      {"no height", [](TOGLView& v, TOGLCamera&) { v.SetBounds(8, 8, 8, 0); }},
      {"ViewAngle 0", [](TOGLView&, TOGLCamera& c) { c.SetViewAngle(0.0F); }},
      {"ViewAngle 180", [](TOGLView&, TOGLCamera& c) { c.SetViewAngle(180.0F); }},
      {"ViewNear = ViewFar", [](TOGLView&, TOGLCamera& c) { c.SetViewFar(c.ViewNear()); }},
  };
  for (const Case& c : cases) {
    auto* camera = new TOGLCamera(form);
    view->SetBounds(8, 8, kWidth, kHeight);
    view->SetCamera(camera);
    ASSERT_TRUE(view->RayAt(4, 3).has_value()) << c.name;
    c.set(*view, *camera);
    EXPECT_FALSE(view->RayAt(4, 3).has_value()) << c.name;
  }
}

TEST_F(OGLViewTest, ThePointUnderTheCursorComesFromTheLastFrameAndOnlyWhenAskedFor) {
  auto* camera = new TOGLCamera(form);
  view->SetBounds(8, 8, kWidth, kHeight);
  view->SetCamera(camera);
  plat::testing::SetReadDepth([](int, int) { return 0.5F; });
  const auto depthReads = [this] { return Containing(Frame(), "GL_DEPTH_COMPONENT").size(); };
  EXPECT_EQ(depthReads(), 0U) << "the frame reads nothing back unless asked";
  EXPECT_FALSE(view->PointAt(4, 3).has_value());
  view->SetKeepDepth(true);
  EXPECT_FALSE(view->PointAt(4, 3).has_value()) << "before a frame";
  EXPECT_EQ(depthReads(), 1U);
  const std::optional<pick::Vec3> drawn = view->PointAt(4, 3);
  ASSERT_TRUE(drawn.has_value());
  camera->Position()->PutX(5.0F);
  EXPECT_EQ(view->PointAt(4, 3), drawn) << "the frame's camera, not the camera since";
  for (const auto& [x, y] : {std::pair{-0.5, 3.0}, {4.0, -0.5}, {8.0, 3.0}, {4.0, 6.0}}) {
    EXPECT_FALSE(view->PointAt(x, y).has_value()) << x << ", " << y;
  }
  plat::testing::SetReadDepth([](int, int) { return 1.0F; });
  Frame();
  EXPECT_FALSE(view->PointAt(4, 3).has_value()) << "where nothing was drawn";
  view->SetKeepDepth(false);
  EXPECT_EQ(depthReads(), 0U);
}

}  // namespace
}  // namespace ogl::testing
