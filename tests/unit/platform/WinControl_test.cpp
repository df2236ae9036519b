// Native windows on demand, creation parameters, the paint bracket and the default erase.
#include <gtest/gtest.h>

#include <string>

#include "TestingEnvironment.h"
#include "platform/Exceptions.h"
#include "platform/Form.h"
#include "platform/WindowSystem.h"

namespace {

using plat::HDC;
using plat::testing::TestingEnvironment;

class PaintCounter : public plat::TCustomControl {
 public:
  using TCustomControl::TCustomControl;
  int paints = 0;
  bool raise = false;
  // Copied during Paint because the canvas has handle 0 again once the paint is over.
  HDC canvasWhilePainting = 0;

 protected:
  void Paint() override {
    ++paints;
    canvasWhilePainting = Canvas().Handle();
    // Thrown last, so the count and the handle are recorded even for a paint that fails.
    if (raise) throw plat::Exception("paint failed");
  }
};

class WinControlTest : public TestingEnvironment {
 protected:
  // The form is passed to the control's constructor, so the member `form` must stay declared
  // before `control`: members are initialised in declaration order, not in the order written here.
  WinControlTest() : form(new plat::TForm(&application())), control(new PaintCounter(form)) {
    form->SetBounds(239, 122, 435, 300);
    control->SetParent(form);
    control->SetBounds(8, 8, 297, 249);
  }
  plat::TForm* form;
  PaintCounter* control;
};

TEST_F(WinControlTest, AskingForAHandleCreatesTheParentsWindowFirst) {
  EXPECT_FALSE(form->HandleAllocated());
  const plat::HWND handle = control->Handle();
  EXPECT_EQ(backend().Window(handle)->params.parent, form->WindowHandle());
  const auto created = plat::testing::CallLog::Instance().Matching("CreateWindow");
  ASSERT_EQ(created.size(), 2U);
  // The last argument is the parent's window: 0 for the form, then 1, the form's own number, for
  // the control. The other tests rely on this numbering when they expect the control to be window
  // 2.
  EXPECT_EQ(created[0], "CreateWindow(TForm, 239, 122, 435, 300, 0) -> 1");
  EXPECT_EQ(created[1], "CreateWindow(TCustomControl, 8, 8, 297, 249, 1) -> 2");
}

TEST_F(WinControlTest, CreationParametersOfChildAndTopLevelWindows) {
  control->SetTabStop(true);
  const auto* child = backend().Window(control->Handle());
  // The child's style is compared whole, so an extra bit fails too; for the form below, just the
  // bits that matter are masked out.
  EXPECT_EQ(child->style, plat::WS_CHILD | plat::WS_CLIPSIBLINGS | plat::WS_VISIBLE | plat::WS_TABSTOP);
  EXPECT_EQ(child->params.classStyle, plat::CS_DBLCLKS | plat::CS_HREDRAW | plat::CS_VREDRAW);
  const auto* top = backend().Window(form->Handle());
  EXPECT_EQ(top->style & plat::WS_CHILD, 0U);
  EXPECT_EQ(top->style & plat::WS_OVERLAPPEDWINDOW, plat::WS_OVERLAPPEDWINDOW);
  EXPECT_FALSE(top->shown);
}

TEST_F(WinControlTest, AControlWithoutAParentShowsAWindowOfItsOwnAndSaysSo) {
  struct Case {
    const char* name;
    bool visible;
    const char* said;
  };
  for (const Case& c : {Case{"Stray", true, "ogl: TCustomControl 'Stray' has no parent"},
                        Case{"", true, "ogl: a TCustomControl has no parent"},
                        Case{"Hidden", false, "ogl: TCustomControl 'Hidden' has no parent"}}) {
    auto* stray = new PaintCounter(form);
    stray->SetName(c.name);
    stray->SetVisible(c.visible);
    ::testing::internal::CaptureStderr();
    const plat::HWND handle = stray->Handle();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(backend().Window(handle)->params.parent, 0U) << c.name;
    EXPECT_EQ(backend().Window(handle)->shown, c.visible) << c.name;
    EXPECT_EQ(said.rfind(c.said, 0), 0U) << said;
    EXPECT_NE(said.find("call SetParent"), std::string::npos) << said;
  }
  ::testing::internal::CaptureStderr();
  form->Show();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "a form is a window of its own by design";
}

TEST_F(WinControlTest, ChildrenGetWindowsWhenTheFormIsFirstShown) {
  form->HandleNeeded();
  EXPECT_FALSE(control->HandleAllocated());
  form->Show();
  EXPECT_TRUE(control->HandleAllocated());
  EXPECT_TRUE(backend().Window(form->WindowHandle())->shown);
}

TEST_F(WinControlTest, InvalidationsBeforeThePaintMergeIntoOnePaint) {
  form->Show();
  // Paints arrive one per message, the form's before the control's. Tests that want to look at the
  // control's paint alone must let the form's go by first.
  backend().ProcessNextMessage();  // the form's first paint
  backend().ProcessNextMessage();  // the control's first paint
  ASSERT_EQ(control->paints, 1);
  for (int i = 0; i < 3; ++i) plat::InvalidateRect(control->Handle(), nullptr, false);
  EXPECT_TRUE(backend().ProcessNextMessage());
  EXPECT_EQ(control->paints, 2);
  // Nothing is left to paint: the next call would have to wait, and nothing is scheduled.
  EXPECT_THROW(backend().ProcessNextMessage(), std::logic_error);
  EXPECT_EQ(control->paints, 2);
}

TEST_F(WinControlTest, PaintRunsInsideTheBracketWithTheCanvasBound) {
  form->Show();
  backend().ProcessNextMessage();
  ClearLog();
  backend().ProcessNextMessage();
  EXPECT_EQ(control->canvasWhilePainting, 1002U);
  EXPECT_EQ(control->Canvas().Handle(), 0U);
  // Paint() here draws nothing, so the FillRect is the default erase. It covers the whole 297 by
  // 249 control and falls between BeginPaint and EndPaint.
  EXPECT_EQ(log(), (std::vector<std::string>{"Paint(2)", "BeginPaint(2) -> 1002",
                                             "FillRect(1002, {0, 0, 297, 249}, 0x00FFFFFF)", "EndPaint(2)"}));
}

TEST_F(WinControlTest, ErasingFillsWithTheControlsColourOnlyWhenAsked) {
  control->SetColor(plat::clGreen);
  form->Show();
  backend().ProcessNextMessage();
  backend().ProcessNextMessage();
  ClearLog();
  // The final false asks for no erase, so this paint must log no FillRect. The paint after Expose
  // does erase, and fills the full 297 by 249 client area although just 10 by 10 was exposed.
  plat::InvalidateRect(control->Handle(), nullptr, false);
  backend().ProcessNextMessage();
  EXPECT_TRUE(plat::testing::CallLog::Instance().Matching("FillRect").empty());
  backend().Expose(control->Handle(), {0, 0, 10, 10});
  backend().ProcessNextMessage();
  EXPECT_EQ(plat::testing::CallLog::Instance().Matching("FillRect"),
            (std::vector<std::string>{"FillRect(1002, {0, 0, 297, 249}, 0x00008000)"}));
}

TEST_F(WinControlTest, APaintThatRaisesStillEndsThePaintAndReachesTheErrorReport) {
  control->raise = true;
  form->Show();
  backend().ProcessNextMessage();
  ClearLog();
  // The exception does not leave the loop: the call still returns true, and the error turns up as
  // a message box. EndPaint must come before that box, and no update may stay pending, or the
  // failing paint would be due again.
  EXPECT_TRUE(backend().ProcessNextMessage());
  EXPECT_EQ(control->Canvas().Handle(), 0U);
  const auto& entries = log();
  // Stops the test here if the log is too short, since size() - 2 is unsigned and would wrap
  // around to a huge index.
  ASSERT_GE(entries.size(), 2U);
  EXPECT_EQ(entries[entries.size() - 2], "EndPaint(2)");
  EXPECT_EQ(entries.back(), "MessageBox(paint failed)");
  EXPECT_EQ(backend().Window(control->WindowHandle())->update.Pending(), false);
}

TEST_F(WinControlTest, DestroyingTheFormsWindowTakesTheChildrensWithIt) {
  form->Show();
  // Saved before the form's window goes, because the control has no handle left to ask for
  // afterwards.
  const plat::HWND child = control->WindowHandle();
  form->DestroyHandle();
  EXPECT_EQ(backend().Window(child), nullptr);
  EXPECT_FALSE(control->HandleAllocated());
  EXPECT_TRUE(backend().LiveWindows().empty());
}

class PaletteChild : public plat::TWinControl {
 public:
  using TWinControl::TWinControl;
  bool answer = false;
  int calls = 0;
  bool PaletteChanged(bool /*foreground*/) override {
    ++calls;
    return answer;
  }
};

TEST_F(WinControlTest, ThePaletteHookHandsTheNotificationToTheChildren) {
  auto* first = new PaletteChild(form);
  auto* second = new PaletteChild(form);
  first->SetParent(form);
  second->SetParent(form);
  EXPECT_FALSE(backend().SendPaletteChanged(form->Handle(), true));
  second->answer = true;
  EXPECT_TRUE(backend().SendPaletteChanged(form->Handle(), false));
  // Two notifications were sent, so two calls each: the first child's false does not keep the
  // second from being asked, and the second's true becomes the form's answer.
  EXPECT_EQ(first->calls, 2);
  EXPECT_EQ(second->calls, 2);
}

TEST_F(WinControlTest, TabOrderFollowsInsertionAndCanBeMoved) {
  auto* second = new PaintCounter(form);
  second->SetParent(form);
  EXPECT_EQ(control->TabOrder(), 0);
  EXPECT_EQ(second->TabOrder(), 1);
  // Moving the second control to place 0 pushes the first from 0 to 1, so the positions stay
  // distinct and without gaps.
  second->SetTabOrder(0);
  EXPECT_EQ(second->TabOrder(), 0);
  EXPECT_EQ(control->TabOrder(), 1);
}

}  // namespace
