// Layout in the class library: aligned controls in the parent's client area in the order
// alTop, alBottom, alLeft, alRight, alClient; anchors when the parent's size changes;
// constraints; OnCanResize and OnResize; the layout after reading a description and after
// a size change that the window system reports, one per report; and the layout again in the
// client area that a frame leaves, once the window system tells it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Placed.h"
#include "TestingEnvironment.h"
#include "platform/Description.h"
#include "platform/Form.h"

namespace {

using plat::testing::TestingEnvironment;

using platform_testing::BoundsOf;
using platform_testing::Placed;

class LayoutTest : public TestingEnvironment {
 protected:
  // The application is given as the form's owner. The expected values use the full 400 by 300 as
  // the client area.
  LayoutTest() : form(new plat::TForm(&application())) { form->SetBounds(0, 0, 400, 300); }

  // The alignment comes last, when the parent and the size are set. With the layout switched on
  // the control is placed before this returns; the size across its edge is kept, such as the
  // height 25 of an alBottom control.
  plat::TWinControl* Child(plat::TAlign align, int left, int top, int width, int height) {
    auto* child = new plat::TWinControl(form);
    child->SetBounds(left, top, width, height);
    child->SetParent(form);
    child->SetAlign(align);
    return child;
  }

  plat::TForm* form;
};

TEST_F(LayoutTest, AlignedControlsTakeTheirEdgesInTheUsualOrder) {
  // Set up as a description does: the layout runs once, when everything is in place.
  form->DisableAlign();
  // Created in an order unlike the layout's, with the client first, so the results cannot come
  // from the order of creation.
  plat::TWinControl* client = Child(plat::alClient, 0, 0, 10, 10);
  plat::TWinControl* right = Child(plat::alRight, 0, 0, 50, 10);
  // Created before the other alTop control but placed at 40 against its 0, so it goes below it.
  plat::TWinControl* lowerTop = Child(plat::alTop, 0, 40, 10, 20);
  plat::TWinControl* top = Child(plat::alTop, 0, 0, 10, 30);
  plat::TWinControl* bottom = Child(plat::alBottom, 0, 0, 10, 25);
  plat::TWinControl* left = Child(plat::alLeft, 0, 0, 60, 10);
  form->EnableAlign();
  EXPECT_EQ(BoundsOf(*top), (Placed{0, 0, 400, 30}));
  EXPECT_EQ(BoundsOf(*lowerTop), (Placed{0, 30, 400, 20})) << "tops stack in the order of their places";
  EXPECT_EQ(BoundsOf(*bottom), (Placed{0, 275, 400, 25}));
  // The tops use 30 + 20 = 50 and the bottom starts at 300 - 25 = 275, which leaves a height of
  // 225 for the sides.
  EXPECT_EQ(BoundsOf(*left), (Placed{0, 50, 60, 225}));
  EXPECT_EQ(BoundsOf(*right), (Placed{350, 50, 50, 225}));
  // The client gets the rest: 400 - 60 - 50 = 290 wide, starting where the left control ends.
  EXPECT_EQ(BoundsOf(*client), (Placed{60, 50, 290, 225}));
  form->SetBounds(0, 0, 500, 400);
  EXPECT_EQ(BoundsOf(*client), (Placed{60, 50, 390, 325}));
  EXPECT_EQ(BoundsOf(*bottom), (Placed{0, 375, 500, 25}));
}

TEST_F(LayoutTest, AControlWithoutAlignmentKeepsItsPlaceAndSize) {
  plat::TWinControl* plain = Child(plat::alNone, 8, 8, 297, 249);
  // Smaller than the control, which would be squeezed or moved here if the layout touched it.
  form->SetBounds(0, 0, 200, 100);
  form->SetBounds(0, 0, 800, 600);
  EXPECT_EQ(BoundsOf(*plain), (Placed{8, 8, 297, 249}));
}

TEST_F(LayoutTest, AnchorsKeepTheDistancesToTheirEdges) {
  struct Case {
    plat::TAnchors anchors;
    Placed after;
  };
  // A 100 by 50 control at (20, 30) in a 400 by 300 parent that grows to 500 by 360.
  for (const Case c : {Case{plat::kDefaultAnchors, {20, 30, 100, 50}},
                       Case{plat::kAnchorLeft | plat::kAnchorRight | plat::kAnchorTop, {20, 30, 200, 50}},
                       Case{plat::kAnchorRight | plat::kAnchorBottom, {120, 90, 100, 50}},
                       Case{plat::kAnchorTop | plat::kAnchorBottom | plat::kAnchorLeft, {20, 30, 100, 110}},
                       Case{0, {38, 41, 100, 50}}}) {
    // Back to the starting size before the child is made, because its distances are measured
    // against this size.
    form->SetBounds(0, 0, 400, 300);
    plat::TWinControl* child = Child(plat::alNone, 20, 30, 100, 50);
    child->SetAnchors(c.anchors);
    // The parent grows by 100 and 60. Opposite anchors stretch the control (100 + 100 = 200 wide),
    // right and bottom move it (20 + 100, 30 + 60). Without anchors its centre keeps its share of
    // the parent: 70 of 400 becomes 87.5 of 500, so the left edge is 37.5, rounded to 38; 55 of
    // 300 becomes 66 of 360, so the top is 41.
    form->SetBounds(0, 0, 500, 360);
    EXPECT_EQ(BoundsOf(*child), c.after) << "anchors " << c.anchors;
    plat::Free(child);
  }
}

TEST_F(LayoutTest, ConstraintsBoundTheSizeWhateverAsksForIt) {
  plat::TWinControl* client = Child(plat::alClient, 0, 0, 10, 10);
  client->Constraints()->SetMaxWidth(300);
  client->Constraints()->SetMinHeight(350);
  // The constraints beat the alignment both ways: narrower than the parent's 400 and taller than
  // its 300.
  EXPECT_EQ(BoundsOf(*client), (Placed{0, 0, 300, 350}));
  client->SetBounds(0, 0, 50, 50);
  EXPECT_EQ(BoundsOf(*client), (Placed{0, 0, 300, 350}));
  form->Constraints()->SetMinWidth(450);
  EXPECT_EQ(form->Width(), 450) << "a new constraint applies at once";
}

class ResizeListener : public plat::TForm {
 public:
  using TForm::TForm;
  std::vector<std::string> heard;
  int refuseBelow = 0;
  void FormResize(plat::TObject*) {
    // The child's width is noted to prove that the children were already laid out when OnResize
    // came: it must be the new 500, not the old 400.
    heard.push_back("Resize " + std::to_string(Width()) + "x" + std::to_string(Height()) + ", child " +
                    std::to_string(Controls().empty() ? 0 : Controls()[0]->Width()));
  }
  void FormCanResize(plat::TObject*, int& width, int& height, bool& resize) {
    // Writes the size asked for, before the lines below change it.
    heard.push_back("CanResize " + std::to_string(width) + "x" + std::to_string(height));
    if (width < refuseBelow) resize = false;
    // Whole-number division rounds down to a multiple of ten, so 333 becomes 330.
    height = height / 10 * 10;
  }
};

TEST_F(LayoutTest, OnCanResizeMayChangeOrRefuseAndOnResizeComesAfterTheLayout) {
  auto* listener = new ResizeListener(&application());
  listener->SetBounds(0, 0, 400, 300);
  auto* client = new plat::TWinControl(listener);
  client->SetParent(listener);
  client->SetAlign(plat::alClient);
  // Bound after the first SetBounds and the alignment, so these leave no entries.
  listener->SetOnResize(plat::TNotifyEvent::Bind<&ResizeListener::FormResize>(listener));
  listener->SetOnCanResize(plat::TCanResizeEvent::Bind<&ResizeListener::FormCanResize>(listener));
  listener->refuseBelow = 100;
  listener->SetBounds(0, 0, 500, 333);
  // 50 is below refuseBelow: OnCanResize is asked, but no OnResize follows and the old width
  // stays.
  listener->SetBounds(0, 0, 50, 50);
  EXPECT_EQ(listener->heard,
            (std::vector<std::string>{"CanResize 500x333", "Resize 500x330, child 500", "CanResize 50x50"}));
  EXPECT_EQ(listener->Width(), 500);
}

TEST_F(LayoutTest, SizeChangesThatTheSystemReportsMergeIntoOneLayout) {
  auto* listener = new ResizeListener(&application());
  listener->SetBounds(10, 10, 400, 300);
  listener->SetOnResize(plat::TNotifyEvent::Bind<&ResizeListener::FormResize>(listener));
  listener->Show();
  const plat::HWND window = listener->Handle();
  // Five reports, from 410 by 310 up to 450 by 350, wait before any message is processed.
  for (int i = 1; i <= 5; ++i) backend().MoveBySystem(window, 10, 10, 400 + 10 * i, 300 + 10 * i);
  // This one message must bring the last size, with a single OnResize for all five. The entry ends
  // in "child 0" because this form has no controls.
  backend().ProcessNextMessage();
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"Resize 450x350, child 0"}));
  EXPECT_EQ(listener->Width(), 450);
}

TEST_F(LayoutTest, ASizeTheConstraintsForbidIsAskedBackFromTheSystem) {
  form->Constraints()->SetMinWidth(300);
  form->Show();
  backend().MoveBySystem(form->Handle(), 0, 0, 100, 100);
  backend().ProcessNextMessage();
  EXPECT_EQ(form->Width(), 300) << "the testing system keeps constraints as a window manager does";
  // The native window must agree with the form; checking the form alone would miss a window left
  // at 100.
  EXPECT_EQ(backend().Window(form->WindowHandle())->width, 300);
}

TEST_F(LayoutTest, AReadDescriptionIsLaidOutOnceWhenReadingEnds) {
  // The reader makes the panel from the class name in the text, so the class has to be registered
  // first.
  plat::RegisterClass(plat::TWinControl::StaticClass());
  auto* read = new plat::TForm(&application());
  plat::ReadDescription(*read,
                        "object Form1: TForm\n"
                        "  Width = 400\n"
                        "  Height = 300\n"
                        "  object Panel: TWinControl\n"
                        "  end\n"
                        "end\n",
                        "LAYOUT");
  auto* panel = dynamic_cast<plat::TWinControl*>(read->FindComponent("Panel"));
  ASSERT_NE(panel, nullptr);
  // Reading must have left the layout switched on again: the panel goes to the bottom at once, at
  // 300 - 40 = 260 and over the full 400.
  panel->SetAlign(plat::alBottom);
  panel->SetHeight(40);
  EXPECT_EQ(BoundsOf(*panel), (Placed{0, 260, 400, 40}));
}

// Borders as Wine's default theme draws a sizeable window: 4 pixels, a caption of 23 more.
constexpr plat::TRect kFrame{4, 23, 4, 4};

// A form built in code: its bounds are its outer ones, and the window system tells the frame
// only when the window exists or later (a window manager's extents).
class FrameLayoutTest : public LayoutTest {
 protected:
  FrameLayoutTest() {
    form->SetBounds(100, 100, 640, 480);
    client = Child(plat::alClient, 0, 0, 10, 10);
    bottom = Child(plat::alBottom, 0, 0, 10, 20);
    corner = Child(plat::alNone, 600, 440, 30, 30);
    corner->SetAnchors(plat::kAnchorRight | plat::kAnchorBottom);
  }

  static bool Logged(const std::string& prefix) {
    return std::any_of(log().begin(), log().end(), [&](const std::string& e) { return e.starts_with(prefix); });
  }

  // Where the children belong in a 632 by 453 client area.
  void ExpectLaidOutInTheClientArea() {
    EXPECT_EQ(form->ClientWidth(), 632);
    EXPECT_EQ(form->ClientHeight(), 453);
    EXPECT_EQ(BoundsOf(*client), (Placed{0, 0, 632, 433}));
    EXPECT_EQ(BoundsOf(*bottom), (Placed{0, 433, 632, 20}));
    EXPECT_EQ(BoundsOf(*corner), (Placed{592, 413, 30, 30})) << "the same distances to the right and bottom edges";
  }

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
