// TForm as a top-level window: the frame that BorderStyle asks for, the first place that
// Position gives, the state and the full-screen switch, constraints handed to the window
// system, and the resolution scaling of a form read from a description, with the rounding.
#include <gtest/gtest.h>

#include <ostream>

#include "Placed.h"
#include "TestingEnvironment.h"
#include "platform/Description.h"
#include "platform/Form.h"

namespace {

using plat::testing::TestingEnvironment;

using platform_testing::BoundsOf;
using platform_testing::Placed;

class FormWindowTest : public TestingEnvironment {
 protected:
  // The application owns the form. Tests that make one for each case free it at once, so that the
  // cases do not pile up.
  plat::TForm* NewForm() {
    auto* form = new plat::TForm(&application());
    form->SetBounds(239, 122, 435, 300);
    return form;
  }
};

TEST_F(FormWindowTest, TheBorderStyleChoosesTheFrame) {
  struct Case {
    plat::TFormBorderStyle border;
    std::uint32_t style;
    std::uint32_t exStyle;
  };
  constexpr std::uint32_t kCaption = plat::WS_CAPTION | plat::WS_SYSMENU;
  for (const Case c : {Case{plat::bsSizeable, plat::WS_OVERLAPPEDWINDOW, 0}, Case{plat::bsNone, plat::WS_POPUP, 0},
                       Case{plat::bsSingle, kCaption | plat::WS_MINIMIZEBOX | plat::WS_MAXIMIZEBOX, 0},
                       Case{plat::bsDialog, plat::WS_POPUP | kCaption, plat::WS_EX_DLGMODALFRAME},
                       Case{plat::bsToolWindow, kCaption, plat::WS_EX_TOOLWINDOW},
                       Case{plat::bsSizeToolWin, kCaption | plat::WS_THICKFRAME, plat::WS_EX_TOOLWINDOW}}) {
    plat::TForm* form = NewForm();
    form->SetBorderStyle(c.border);
    // Asking for the handle creates the window, so the border style has to be set before this line
    // to count at creation.
    const auto* window = backend().Window(form->Handle());
    // WS_CLIPCHILDREN is common to all six styles and is therefore added here and not in the
    // table.
    EXPECT_EQ(window->style, c.style | plat::WS_CLIPCHILDREN) << c.border;
    EXPECT_EQ(window->exStyle, c.exStyle) << c.border;
    plat::Free(form);
  }
}

TEST_F(FormWindowTest, ChangingTheBorderStyleMakesTheWindowAgain) {
  plat::TForm* form = NewForm();
  form->Show();
  const plat::HWND first = form->WindowHandle();
  form->SetBorderStyle(plat::bsDialog);
  // The old handle no longer names a window. After a change of border the handle must be asked
  // from the form again.
  EXPECT_EQ(backend().Window(first), nullptr);
  ASSERT_TRUE(form->HandleAllocated());
  EXPECT_EQ(backend().Window(form->WindowHandle())->exStyle, plat::WS_EX_DLGMODALFRAME);
}

TEST_F(FormWindowTest, PositionGivesTheFirstPlace) {
  struct Case {
    plat::TPosition position;
    const char* created;
    Placed bounds;
  };
  // For poDefault the left edge is passed as the lowest int, which leaves the place to the system;
  // this backend answers with 0, 0, whatever top was passed. Centring on the 1024 by 768 screen
  // gives (1024 - 435) / 2 = 294, rounded down, and (768 - 300) / 2 = 234.
  for (const Case c :
       {Case{plat::poDesigned, "CreateWindow(TForm, 239, 122, 435, 300, 0)", {239, 122, 435, 300}},
        Case{plat::poDefault, "CreateWindow(TForm, -2147483648, 122, 435, 300, 0)", {0, 0, 435, 300}},
        Case{plat::poScreenCenter, "CreateWindow(TForm, 294, 234, 435, 300, 0)", {294, 234, 435, 300}}}) {
    plat::TForm* form = NewForm();
    form->SetPosition(c.position);
    // With the log emptied after the set-up, its first entry is the creation of the window.
    ClearLog();
    form->HandleNeeded();
    ASSERT_FALSE(log().empty());
    // The result after the arrow is cut off, so the test does not depend on the handle given out.
    EXPECT_EQ(log()[0].substr(0, log()[0].find(" ->")), c.created);
    EXPECT_EQ(BoundsOf(*form), c.bounds) << "the form knows where the system put it";
    plat::Free(form);
  }
}

TEST_F(FormWindowTest, StateFullScreenAndConstraintsReachTheWindowSystem) {
  plat::TForm* form = NewForm();
  // State and constraint are set before there is a window, so they have to be kept by the form and
  // handed over once it is shown.
  form->SetWindowState(plat::wsMaximized);
  form->Constraints()->SetMinWidth(300);
  ClearLog();
  form->Show();
  EXPECT_EQ(backend().Window(form->WindowHandle())->state, plat::wsMaximized);
  // The minimum height was not set and goes over as 0.
  EXPECT_EQ(backend().Window(form->WindowHandle())->minimum, (plat::TSize{300, 0}));
  form->SetFullScreen(true);
  backend().ProcessNextMessage();
  EXPECT_EQ(BoundsOf(*form), (Placed{0, 0, 1024, 768}));
  form->SetFullScreen(false);
  backend().ProcessNextMessage();
  // Leaving full screen restores the bounds the form had before, not those of the screen.
  EXPECT_EQ(BoundsOf(*form), (Placed{239, 122, 435, 300}));
  backend().ChangeStateBySystem(form->WindowHandle(), plat::wsMinimized);
  EXPECT_EQ(form->WindowState(), plat::wsMinimized);
}

// The demo's geometry, laid out at 120 pixels per inch.
const char* const kStoredAt120 =
    "object Form1: TForm\n"
    "  Left = 239\n"
    "  Top = 122\n"
    "  Width = 435\n"
    "  Height = 300\n"
    "  Font.Height = -13\n"
    "  PixelsPerInch = 120\n"
    "  TextHeight = 16\n"
    "  object Panel: TWinControl\n"
    "    Left = 8\n"
    "    Top = 8\n"
    "    Width = 297\n"
    "    Height = 249\n"
    "  end\n"
    "end\n";

struct ScaleCase {
  int screen;
  Placed form;
  Placed panel;
  int fontHeight;
  int textHeight;
  int pixelsPerInch;
};

// Names the case in test names, so that one screen can be picked: "144dpi".
void PrintTo(const ScaleCase& c, std::ostream* out) { *out << c.screen << "dpi"; }

// The parameter comes through WithParamInterface because TestWithParam would bring in a second
// ::testing::Test base beside the one from the fixture.
class FormScalingTest : public FormWindowTest, public ::testing::WithParamInterface<ScaleCase> {};

// Each edge is scaled and rounded to the nearest pixel, halves away from zero; sizes are
// the differences of the rounded edges.
TEST_P(FormScalingTest, AFormIsScaledOnlyToAScreenAboveItsResolution) {
  const ScaleCase c = GetParam();
  backend().SetScreen(c.screen, plat::TRect{0, 0, 1920, 1080});
  // The reader creates the panel from the class name in the text, so that class must be registered
  // first. The form is made by the test itself and needs no such step.
  plat::RegisterClass(plat::TWinControl::StaticClass());
  auto* form = new plat::TForm(&application());
  plat::ReadDescription(*form, kStoredAt120, "SCALED");
  EXPECT_EQ(BoundsOf(*form), c.form);
  EXPECT_EQ(BoundsOf(*dynamic_cast<plat::TControl*>(form->FindComponent("Panel"))), c.panel);
  EXPECT_EQ(form->Font()->Height(), c.fontHeight);
  EXPECT_EQ(form->TextHeight(), c.textHeight);
  EXPECT_EQ(form->PixelsPerInch(), c.pixelsPerInch);
}

// At 144 the factor is 144 / 120 = 1.2. The panel's top edge 8 becomes 9.6, so 10, and its bottom
// edge 257 becomes 308.4, so 308, which leaves a height of 298; scaling the height 249 directly
// would give 299. The font height -13 becomes -15.6, so -16. At 96 the stored values stay,
// including the resolution of 120.
INSTANTIATE_TEST_SUITE_P(Screens, FormScalingTest,
                         ::testing::Values(ScaleCase{96, {239, 122, 435, 300}, {8, 8, 297, 249}, -13, 16, 120},
                                           ScaleCase{120, {239, 122, 435, 300}, {8, 8, 297, 249}, -13, 16, 120},
                                           ScaleCase{144, {287, 146, 522, 360}, {10, 10, 356, 298}, -16, 19, 144},
                                           ScaleCase{192, {382, 195, 696, 480}, {13, 13, 475, 398}, -21, 26, 192}),
                         [](const auto& info) { return std::to_string(info.param.screen); });

TEST_F(FormWindowTest, AFormMovedToAScreenOfAnotherResolutionIsScaledAgain) {
  // Starting at 192 makes the form 696 by 480 first, so the move below really has to shrink it.
  backend().SetScreen(192, plat::TRect{0, 0, 1920, 1080});
  plat::RegisterClass(plat::TWinControl::StaticClass());
  auto* form = new plat::TForm(&application());
  plat::ReadDescription(*form, kStoredAt120, "SCALED");
  auto* panel = dynamic_cast<plat::TControl*>(form->FindComponent("Panel"));
  form->Show();
  // The form takes the offered place 100, 50 but not the offered size of 300 by 200: its size
  // follows from the resolution, which stops at 120. The panel returns from 475 by 398 to its
  // stored 297 by 249.
  backend().ChangeResolutionBySystem(form->WindowHandle(), 96, plat::TRect{100, 50, 300, 200});
  EXPECT_EQ(form->PixelsPerInch(), 120) << "never below the stored resolution";
  EXPECT_EQ(BoundsOf(*form), (Placed{100, 50, 435, 300}));
  EXPECT_EQ(BoundsOf(*panel), (Placed{8, 8, 297, 249}));
}

}  // namespace
