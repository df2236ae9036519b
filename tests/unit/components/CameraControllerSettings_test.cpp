// The controller's settings: their range rules, a description that carries all of them and
// reads back to the same text, and its links when the view, the camera or the controller
// itself is destroyed first.
#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>
#include <string_view>

#include "CameraControllerFixture.h"
#include "Registration.h"
#include "platform/Description.h"

namespace ogl::testing {
namespace {

using ControllerSettings = CameraControllerTest;

TEST_F(ControllerSettings, LimitsIgnoreValuesOutOfRangeAndPushTheOtherEndAlong) {
  // Each ordered comparison with NaN is false, so a setter that only turned away values below its
  // range would let NaN through.
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  using C = TOGLCameraController;
  // Each row names one setter and all four limits expected after it. An ignored value leaves the
  // defaults 0.01, 1000, -90 and 90, while a minimum of 2000 takes the maximum of 1000 up with it.
  const struct {
    std::string_view name;
    void (C::*set)(float);
    float value;
    float minDistance, maxDistance, minPitch, maxPitch;
  } cases[] = {
      {"MinDistance 0", &C::SetMinDistance, 0.0F, 0.01F, 1000.0F, -90.0F, 90.0F},
      {"MinDistance NaN", &C::SetMinDistance, kNaN, 0.01F, 1000.0F, -90.0F, 90.0F},
      {"MinDistance above the maximum", &C::SetMinDistance, 2000.0F, 2000.0F, 2000.0F, -90.0F, 90.0F},
      {"MaxDistance negative", &C::SetMaxDistance, -1.0F, 0.01F, 1000.0F, -90.0F, 90.0F},
      {"MaxDistance below the minimum", &C::SetMaxDistance, 0.001F, 0.001F, 0.001F, -90.0F, 90.0F},
      {"MinPitch below -90", &C::SetMinPitch, -90.5F, 0.01F, 1000.0F, -90.0F, 90.0F},
      {"MinPitch above the maximum", &C::SetMinPitch, 90.0F, 0.01F, 1000.0F, 90.0F, 90.0F},
      {"MaxPitch above 90", &C::SetMaxPitch, 91.0F, 0.01F, 1000.0F, -90.0F, 90.0F},
      {"MaxPitch below the minimum", &C::SetMaxPitch, -10.0F, 0.01F, 1000.0F, -90.0F, -10.0F},
      {"MaxPitch NaN", &C::SetMaxPitch, kNaN, 0.01F, 1000.0F, -90.0F, 90.0F},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new controller for each row, with no owner, view or camera, so that no row sees the limits
    // of the one before.
    TOGLCameraController fresh(nullptr);
    (fresh.*c.set)(c.value);
    EXPECT_EQ(fresh.MinDistance(), c.minDistance);
    EXPECT_EQ(fresh.MaxDistance(), c.maxDistance);
    EXPECT_EQ(fresh.MinPitch(), c.minPitch);
    EXPECT_EQ(fresh.MaxPitch(), c.maxPitch);
  }
}

// A form class with a handler that a description can bind to the controller's OnChange.
class TControllerForm : public plat::TForm {
  // The macro declares StaticClass, which is defined below with the handler's name in it.
  PLAT_CLASS(TControllerForm, plat::TForm)

 public:
  using TForm::TForm;
  // The body is empty because the test looks only at how the event is bound; the handler is never
  // expected to run.
  void ControllerChange(plat::TObject* /*sender*/) {}
};

const plat::ClassInfo& TControllerForm::StaticClass() {
  // This ties the method to the text ControllerChange, which is how the description names it in
  // the OnChange line.
  static constexpr plat::HandlerInfo kHandlers[] = {
      plat::Handler<&TControllerForm::ControllerChange>("ControllerChange")};
  // Built on the first call and kept for the rest of the program, so the returned reference stays
  // valid.
  static const plat::ClassInfo info = plat::DescribeClass<TControllerForm>("TControllerForm", {}, {}, kHandlers);
  return info;
}

// The controller's entry as the writer puts it down, every setting away from its default;
// a zero limit is carried by its extra value.
constexpr std::string_view kControllerEntry =
    "  object Controller1: TOGLCameraController\n"
    "    View = View1\n"
    "    Camera = Camera1\n"
    "    Target.X = 1.5\n"
    "    Target.Z = -2.0\n"
    "    Target.X = 1.5\n"
    "    Target.Y = 0.0\n"
    "    Target.Z = -2.0\n"
    "    RotateButton = mbRight\n"
    "    RotateShift = [ssAlt]\n"
    "    PanButton = mbLeft\n"
    "    PanShift = [ssShift, ssCtrl]\n"
    "    ZoomButton = mbExtra1\n"
    "    ZoomShift = [ssCtrl]\n"
    "    ZoomToCursor = True\n"
    "    MinDistance = 0.5\n"
    "    MaxDistance = 50.0\n"
    "    MaxPitch = 45.0\n"
    "    Damping = 0.25\n"
    "    DampingInterval = 20\n"
    "    OnChange = ControllerChange\n"
    "    MinDistance = 0.5\n"
    "    MaxDistance = 50.0\n"
    "    MinPitch = 0.0\n"
    "    MaxPitch = 45.0\n"
    "  end\n";

TEST_F(ControllerSettings, ADescriptionCarriesEverySettingAndReadsBackToTheSameText) {
  RegisterComponentClasses();
  auto* written = new TControllerForm(&application());
  written->SetName("Form1");
  auto* writtenView = new TOGLView(written);
  writtenView->SetName("View1");
  writtenView->SetParent(written);
  auto* writtenCamera = new TOGLCamera(written);
  writtenCamera->SetName("Camera1");
  writtenView->SetCamera(writtenCamera);
  auto* c = new TOGLCameraController(written);
  c->SetName("Controller1");
  c->SetView(writtenView);
  c->Target()->PutX(1.5F);
  c->Target()->PutZ(-2.0F);
  c->SetCamera(writtenCamera);
  c->SetRotateButton(plat::mbRight);
  c->SetRotateShift(plat::ssAlt);
  c->SetPanButton(plat::mbLeft);
  c->SetPanShift(plat::ssShift | plat::ssCtrl);
  c->SetZoomButton(plat::mbExtra1);
  c->SetZoomShift(plat::ssCtrl);
  c->SetZoomToCursor(true);
  c->SetMinDistance(0.5F);
  c->SetMaxDistance(50.0F);
  c->SetMinPitch(0.0F);
  c->SetMaxPitch(45.0F);
  c->SetDamping(0.25F);
  c->SetDampingInterval(20);
  c->SetOnChange(plat::TNotifyEvent::Bind<&TControllerForm::ControllerChange>(written));
  const std::string text = plat::WriteDescription(*written);
  ASSERT_NE(text.find(kControllerEntry), std::string::npos) << text;
  Free(written);

  auto* read = new TControllerForm(&application());
  plat::ReadDescription(*read, text, "controller");
  const auto* r = dynamic_cast<TOGLCameraController*>(read->FindComponent("Controller1"));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->View(), read->FindComponent("View1"));
  EXPECT_EQ(r->Camera(), read->FindComponent("Camera1"));
  EXPECT_EQ(r->MinPitch(), 0.0F);
  EXPECT_EQ(r->PanShift(), plat::ssShift | plat::ssCtrl);
  EXPECT_EQ(r->OnChange().Target(), read);
  // The camera, which the controller turned to its target when it took it, is left as read.
  EXPECT_EQ(plat::WriteDescription(*read), text);
}

// Which of the three goes first, on the controller's form or on a form of its own.
struct LifetimeCase {
  // Also the suffix of the test's name, so it must be unique and hold only characters that
  // GoogleTest allows there.
  std::string_view name;
  // When both this and the next flag are set, the view goes before the camera; when neither is,
  // the controller goes while both still live.
  bool viewFirst;
  bool cameraFirst;
  bool ownForm;
};

void PrintTo(const LifetimeCase& c, std::ostream* out) { *out << c.name; }

class ControllerLifetime : public CameraControllerTest, public ::testing::WithParamInterface<LifetimeCase> {};

TEST_P(ControllerLifetime, WhatIsDestroyedFirstIsDroppedAndNeverCalledAgain) {
  const LifetimeCase& c = GetParam();
  // On a form of its own the camera shares no owner with the controller, so the controller must
  // learn of its end through the link between the two.
  TOGLCamera* held = c.ownForm ? new TOGLCamera(new plat::TForm(&application())) : camera;
  auto* letGo = new TOGLCamera(form);
  controller->SetCamera(letGo);
  controller->SetCamera(held);
  // The controller has let this camera go, so its end must not clear the link to the one that took
  // its place.
  Free(letGo);
  EXPECT_EQ(controller->Camera(), held);
  // With damping, the movement goes on after the move event, so the objects are destroyed in the
  // middle of a drag and of a glide.
  controller->SetDamping(0.5F);
  controller->MouseDown(plat::mbLeft, 0, 10, 10);
  controller->MouseMove(plat::ssLeft, 40, 10);
  // Without movement under way, the checks for a stopped timer further down would prove nothing,
  // so the test ends here if there is none.
  ASSERT_TRUE(controller->Moving());
  if (c.viewFirst) {
    Free(view);
    EXPECT_EQ(controller->View(), nullptr);
  }
  if (c.cameraFirst) {
    Free(held);
    EXPECT_EQ(controller->Camera(), nullptr);
    // A glide has nothing to turn once the camera is gone, so it must end and give up its timer at
    // once, not at the next tick.
    EXPECT_FALSE(controller->Moving());
    EXPECT_EQ(backend().LiveTimers(), 0);
  }
  // Input after the loss is ignored; the sanitizer build sees any use of what is gone.
  controller->MouseMove(plat::ssLeft, 80, 10);
  controller->MouseUp(plat::mbLeft, 0, 80, 10);
  // The wheel is used only while both view and camera are there; losing either makes the
  // controller pass it on.
  EXPECT_EQ(controller->MouseWheel(0, 120, {10, 10}), !c.viewFirst && !c.cameraFirst);
  Free(controller);
  // This matters most when the controller goes first, as its glide may still be running and
  // nothing else has stopped the timer.
  EXPECT_EQ(backend().LiveTimers(), 0);
  // The camera goes on without it.
  if (!c.cameraFirst) held->Position()->PutX(1.0F);
}

INSTANTIATE_TEST_SUITE_P(Orders, ControllerLifetime,
                         ::testing::Values(LifetimeCase{"ViewFirst", true, false, false},
                                           LifetimeCase{"CameraFirst", false, true, false},
                                           LifetimeCase{"BothFirst", true, true, false},
                                           LifetimeCase{"ControllerFirst", false, false, false},
                                           LifetimeCase{"CameraFirstOnAnotherForm", false, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ogl::testing
