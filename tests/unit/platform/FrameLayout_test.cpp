// A form's children in the client area that its frame leaves: built in code, a form's bounds
// are its outer ones, and the window system tells the frame only when the window exists or
// later (a window manager's extents); each time the children are laid out in what is left.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "TestingEnvironment.h"
#include "platform/Form.h"

namespace {

using plat::testing::TestingEnvironment;

struct Placed {
  int left, top, width, height;
  friend bool operator==(const Placed&, const Placed&) = default;
};

Placed BoundsOf(const plat::TControl& c) { return {c.Left(), c.Top(), c.Width(), c.Height()}; }

// Borders as Wine's default theme draws a sizeable window: 4 pixels, a caption of 23 more.
constexpr plat::TRect kFrame{4, 23, 4, 4};

class FrameLayoutTest : public TestingEnvironment {
 protected:
  FrameLayoutTest() : form(new plat::TForm(&application())) {
    form->SetBounds(100, 100, 640, 480);
    client = Child(plat::alClient, 0, 0, 10, 10);
    bottom = Child(plat::alBottom, 0, 0, 10, 20);
    corner = Child(plat::alNone, 600, 440, 30, 30);
    corner->SetAnchors(plat::kAnchorRight | plat::kAnchorBottom);
  }

  static bool Logged(const std::string& prefix) {
    return std::any_of(log().begin(), log().end(), [&](const std::string& e) { return e.starts_with(prefix); });
  }

  plat::TWinControl* Child(plat::TAlign align, int left, int top, int width, int height) {
    auto* child = new plat::TWinControl(form);
    child->SetBounds(left, top, width, height);
    child->SetParent(form);
    child->SetAlign(align);
    return child;
  }

  // Where the children belong in a 632 by 453 client area.
  void ExpectLaidOutInTheClientArea() {
    EXPECT_EQ(form->ClientWidth(), 632);
    EXPECT_EQ(form->ClientHeight(), 453);
    EXPECT_EQ(BoundsOf(*client), (Placed{0, 0, 632, 433}));
    EXPECT_EQ(BoundsOf(*bottom), (Placed{0, 433, 632, 20}));
    EXPECT_EQ(BoundsOf(*corner), (Placed{592, 413, 30, 30})) << "the same distances to the right and bottom edges";
  }

  plat::TForm* form;
  plat::TWinControl* client;
  plat::TWinControl* bottom;
  plat::TWinControl* corner;
};

TEST_F(FrameLayoutTest, AFrameKnownWhenTheWindowIsMadeLaysTheChildrenOutBeforeTheyHaveWindows) {
  backend().SetFrame(kFrame);
  EXPECT_EQ(BoundsOf(*client), (Placed{0, 0, 640, 460})) << "before the window, the client area is the whole form";
  ClearLog();
  form->Show();
  EXPECT_EQ(BoundsOf(*form), (Placed{100, 100, 640, 480}));
  ExpectLaidOutInTheClientArea();
  // The children's windows are made at their places, not moved there afterwards.
  EXPECT_TRUE(Logged("CreateWindow(TWinControl, 0, 0, 632, 433, 1)"));
  for (const std::string& entry : log()) EXPECT_EQ(entry.find("MoveWindow"), std::string::npos) << entry;
}

TEST_F(FrameLayoutTest, AFrameThatComesLaterLaysTheChildrenOutAgain) {
  form->Show();
  ASSERT_EQ(BoundsOf(*client), (Placed{0, 0, 640, 460}));
  backend().ChangeFrameBySystem(form->WindowHandle(), kFrame);
  backend().ProcessNextMessage();
  EXPECT_EQ(BoundsOf(*form), (Placed{100, 100, 640, 480})) << "the outer bounds stay";
  ExpectLaidOutInTheClientArea();
}

}  // namespace
