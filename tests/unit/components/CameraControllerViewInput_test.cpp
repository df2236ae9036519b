// The controller on its view's real input: pointer, wheel and keys injected at the testing
// backend go through the loop, the view and its input listener to the camera. What the
// controller uses of the wheel and the keys goes no further; the rest reaches the program's
// handlers. The listener follows View as it is set, read from a description, cleared and
// destroyed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "CameraControllerFixture.h"
#include "Registration.h"
#include "platform/Description.h"
#include "platform/VirtualKeys.h"

namespace ogl::testing {
namespace {

// The program's handlers of the view and of its form, each writing what it heard.
struct Handlers {
  std::vector<std::string> heard;

  void Down(plat::TObject* /*sender*/, plat::TMouseButton /*button*/, plat::TShiftState /*shift*/, int /*x*/,
            int /*y*/) {
    heard.emplace_back("down");
  }
  void Up(plat::TObject* /*sender*/, plat::TMouseButton /*button*/, plat::TShiftState /*shift*/, int /*x*/, int /*y*/) {
    heard.emplace_back("up");
  }
  void Wheel(plat::TObject* sender, plat::TShiftState /*shift*/, int /*delta*/, plat::TPoint /*place*/,
             bool& /*handled*/) {
    heard.push_back("wheel@" + dynamic_cast<plat::TComponent*>(sender)->Name());
  }
  void WheelHorz(plat::TObject* sender, plat::TShiftState /*shift*/, int /*delta*/, plat::TPoint /*place*/,
                 bool& /*handled*/) {
    heard.push_back("horizontal wheel@" + dynamic_cast<plat::TComponent*>(sender)->Name());
  }
  void Key(plat::TObject* /*sender*/, unsigned short& key, plat::TShiftState /*shift*/) {
    heard.push_back("key " + std::to_string(key));
  }
  void Listen(plat::TWinControl& control) {
    control.SetOnMouseDown(plat::TMouseEvent::Bind<&Handlers::Down>(this));
    control.SetOnMouseUp(plat::TMouseEvent::Bind<&Handlers::Up>(this));
    control.SetOnMouseWheel(plat::TMouseWheelEvent::Bind<&Handlers::Wheel>(this));
    control.SetOnMouseWheelHorz(plat::TMouseWheelEvent::Bind<&Handlers::WheelHorz>(this));
    control.SetOnKeyDown(plat::TKeyEvent::Bind<&Handlers::Key>(this));
  }
};

class ControllerViewInput : public CameraControllerTest {
 protected:
  ControllerViewInput() {
    view->SetName("view");
    form->SetName("form");
  }

  // Runs the loop until everything injected so far is delivered.
  void Deliver() {
    backend().At(backend().Now() + 1, [this] { backend().PostQuitMessage(0); });
    while (backend().ProcessNextMessage()) {
    }
  }

  // A left drag that starts at `from` on `target` and ends at `to`, in the client pixels of
  // the window `to` is given for. The press is delivered first, so that the capture it
  // takes decides where the moves go, as it does for a person's hand.
  void Drag(const TOGLView& target, plat::TPoint from, plat::HWND toWindow, plat::TPoint to) {
    backend().MovePointer(target.WindowHandle(), from.X, from.Y);
    backend().PressButton(plat::mbLeft, true);
    Deliver();
    backend().MovePointer(toWindow, (from.X + to.X) / 2, (from.Y + to.Y) / 2);
    Deliver();
    backend().MovePointer(toWindow, to.X, to.Y);
    backend().PressButton(plat::mbLeft, false);
    Deliver();
  }
  // Whether a drag over `target` turns the camera.
  bool DragTurns(const TOGLView& target) {
    const float yaw = Yaw();
    Drag(target, {100, 100}, target.WindowHandle(), {140, 100});
    return Yaw() != yaw;
  }

  void Tap(unsigned short key) {
    backend().PressKey(key, true);
    backend().PressKey(key, false);
  }

  [[nodiscard]] float Yaw() const { return camera->Rotation()->Y(); }
  [[nodiscard]] float Pitch() const { return camera->Rotation()->X(); }
  // The turn of a drag by `pixels`, as the controller's header gives it.
  [[nodiscard]] double DegreesFor(int pixels) const { return pixels * 360.0 / view->ClientHeight(); }

  Handlers handlers;
};

TEST_F(ControllerViewInput, ADragTurnsTheCameraAndTheViewsHandlersHearItToo) {
  handlers.Listen(*view);
  const struct {
    std::string_view name;
    bool leaves;  // ends over the form, outside the view
    plat::TPoint to;
    plat::TPoint inView;
  } cases[] = {
      {"inside the view", false, {140, 120}, {140, 120}},
      {"leaving the view, held by the capture", true, {400, 300}, {392, 292}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    handlers.heard.clear();
    const float yaw = Yaw();
    const float pitch = Pitch();
    Drag(*view, {100, 100}, c.leaves ? form->WindowHandle() : view->WindowHandle(), c.to);
    EXPECT_NEAR(std::remainder(Yaw() - (yaw + DegreesFor(c.inView.X - 100)), 360.0), 0.0, 1e-3);
    EXPECT_NEAR(Pitch(), std::clamp(pitch + DegreesFor(c.inView.Y - 100), -90.0, 90.0), 1e-3);
    ExpectTargetInTheCentre();
    EXPECT_EQ(handlers.heard, (std::vector<std::string>{"down", "up"}));
    controller->Reset();
  }
  // After the release, moves turn nothing.
  const float released = Yaw();
  backend().MovePointer(view->WindowHandle(), 10, 10);
  Deliver();
  EXPECT_EQ(Yaw(), released);
}

TEST_F(ControllerViewInput, WhatTheControllerUsesOfTheWheelAndTheKeysGoesNoFurther) {
  handlers.Listen(*view);
  handlers.Listen(*form);
  view->SetTabStop(true);
  view->SetFocus();
  backend().MovePointer(view->WindowHandle(), 100, 100);
  const auto withKey = [this](unsigned short held, const std::function<void()>& act) {
    backend().PressKey(held, true);
    act();
    backend().PressKey(held, false);
  };
  const struct {
    std::string_view name;
    std::function<void()> act;
    bool moves;
    std::vector<std::string> heard;
  } cases[] = {
      {"wheel", [this] { backend().TurnWheel(120, false); }, true, {}},
      {"wheel with Shift, not bound",
       [&] { withKey(plat::VK_SHIFT, [this] { backend().TurnWheel(120, false); }); },
       false,
       {"key 16", "wheel@view", "wheel@form"}},
      {"horizontal wheel",
       [this] { backend().TurnWheel(120, true); },
       false,
       {"horizontal wheel@view", "horizontal wheel@form"}},
      {"left arrow", [this] { Tap(plat::VK_LEFT); }, true, {}},
      {"Shift and right arrow", [&] { withKey(plat::VK_SHIFT, [this] { Tap(plat::VK_RIGHT); }); }, true, {"key 16"}},
      {"plus", [this] { Tap(plat::VK_OEM_PLUS); }, true, {}},
      {"Home", [this] { Tap(plat::VK_HOME); }, true, {}},
      {"a letter", [this] { Tap('A'); }, false, {"key 65"}},
      {"Ctrl and left arrow",
       [&] { withKey(plat::VK_CONTROL, [this] { Tap(plat::VK_LEFT); }); },
       false,
       {"key 17", "key 37"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    handlers.heard.clear();
    const CameraState before = StateOf();
    c.act();
    Deliver();
    EXPECT_EQ(StateOf() != before, c.moves);
    EXPECT_EQ(handlers.heard, c.heard);
  }
  // Without a camera the controller uses nothing, and everything goes on.
  controller->SetCamera(nullptr);
  handlers.heard.clear();
  backend().TurnWheel(120, false);
  Tap(plat::VK_LEFT);
  Deliver();
  EXPECT_EQ(handlers.heard, (std::vector<std::string>{"wheel@view", "wheel@form", "key 37"}));
}

// What becomes of the view's listener as View changes and as the view or the controller goes;
// in the sanitizer build, any call on a listener or a view that is gone fails the test.
TEST_F(ControllerViewInput, TheListenerFollowsTheViewAndGoesWithEither) {
  const struct {
    std::string_view name;
    std::function<TOGLView*()> change;  // gives the view the drag should turn, if any
  } cases[] = {
      {"View set to nullptr",
       [this] {
         controller->SetView(nullptr);
         return static_cast<TOGLView*>(nullptr);
       }},
      {"View set to another view",
       [this] {
         TOGLView* other = NewView();
         PaintPending(*other);
         controller->SetView(other);
         return other;
       }},
      {"the view destroyed in the middle of a drag, then another set",
       [this] {
         backend().MovePointer(view->WindowHandle(), 100, 100);
         backend().PressButton(plat::mbLeft, true);
         Deliver();
         TOGLView* gone = view;
         view = NewView();
         PaintPending();
         Free(gone);
         EXPECT_EQ(controller->View(), nullptr);
         backend().PressButton(plat::mbLeft, false);
         Deliver();
         controller->SetView(view);
         return view;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TOGLView* const before = view;
    controller->SetView(view);
    ASSERT_TRUE(DragTurns(*view));
    TOGLView* const turning = c.change();
    if (view == before) {
      EXPECT_EQ(DragTurns(*view), turning == view);
    }
    if (turning != nullptr) {
      EXPECT_TRUE(DragTurns(*turning));
    }
  }
  // The controller destroyed first: the view's own handlers still hear its input.
  handlers.Listen(*view);
  controller->SetView(view);
  Free(controller);
  controller = nullptr;
  Drag(*view, {100, 100}, view->WindowHandle(), {140, 100});
  EXPECT_EQ(handlers.heard, (std::vector<std::string>{"down", "up"}));
}

// The description's references are set once every entry is read, in the order the entries
// give them: the controller's View may come before or after the view's own entry, and the
// view's Camera before or after the controller's.
TEST_F(ControllerViewInput, AControllerReadFromADescriptionHearsItsView) {
  RegisterComponentClasses();
  constexpr std::string_view kView =
      "  object View1: TOGLView\n    Left = 8\n    Top = 8\n    Width = 297\n    Height = 249\n"
      "    Camera = Camera1\n  end\n";
  constexpr std::string_view kController =
      "  object Controller1: TOGLCameraController\n    View = View1\n    Camera = Camera1\n  end\n";
  constexpr std::string_view kCamera = "  object Camera1: TOGLCamera\n    Position.Z = 3.0\n  end\n";
  const struct {
    std::string_view name;
    std::vector<std::string_view> entries;
  } cases[] = {
      {"view, camera, controller", {kView, kCamera, kController}},
      {"controller, camera, view", {kController, kCamera, kView}},
      {"camera, controller, view", {kCamera, kController, kView}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = "object Form2: TForm\n  Width = 320\n  Height = 280\n";
    for (const std::string_view entry : c.entries) text += entry;
    text += "end\n";
    auto* read = new plat::TForm(&application());
    plat::ReadDescription(*read, text, "form2");
    auto* readView = dynamic_cast<TOGLView*>(read->FindComponent("View1"));
    auto* readCamera = dynamic_cast<TOGLCamera*>(read->FindComponent("Camera1"));
    read->Show();
    Deliver();
    backend().MovePointer(readView->WindowHandle(), 100, 100);
    backend().TurnWheel(120, false);
    Deliver();
    EXPECT_NEAR(readCamera->Position()->Z(), 3.0 * 0.9, 1e-5);
    // The form takes the view first, then the controller, whatever the order of creation.
    Free(read);
  }
}

}  // namespace
}  // namespace ogl::testing
