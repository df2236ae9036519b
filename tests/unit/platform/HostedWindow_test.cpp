// A form or a control inside another program's window (ParentWindow): made as a child
// there at its own bounds with no frame of its own, leaving the focus to the host, ended by
// the host's destroy of its window, and refused with a message that names the window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestingEnvironment.h"
#include "platform/Exceptions.h"
#include "platform/Form.h"

namespace {

using plat::testing::TestingEnvironment;

constexpr plat::HWND kHostWindow = 0x5000;

// A control that writes down what its window hears when it goes.
class TEndingProbe : public plat::TWinControl {
  PLAT_CLASS(TEndingProbe, plat::TWinControl)

 public:
  TEndingProbe(plat::TComponent* owner, std::vector<std::string>& heard) : TWinControl(owner), heard_(heard) {}

 protected:
  void WMDestroy() override { heard_.push_back("destroying " + Name()); }
  void WindowDestroyedBySystem() override {
    heard_.push_back("destroyed " + Name());
    Inherited::WindowDestroyedBySystem();
  }

 private:
  std::vector<std::string>& heard_;
};

class HostedWindowTest : public TestingEnvironment {
 protected:
  plat::TForm* HostedForm() {
    auto* form = new plat::TForm(&application());
    form->SetBounds(10, 20, 300, 200);
    form->SetCaption("inside");
    form->SetParentWindow(kHostWindow);
    return form;
  }
};

TEST_F(HostedWindowTest, AFormIsAChildOfTheHostsWindowAtItsOwnBoundsWithoutAFrame) {
  backend().SetFrame({4, 24, 4, 4});  // a window manager's, which the host's window has already
  plat::TForm* form = HostedForm();
  form->Show();
  const auto* window = backend().Window(form->WindowHandle());
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->params.foreignParent, kHostWindow);
  EXPECT_EQ(window->params.parent, 0U) << "it is the root of its tree here";
  EXPECT_EQ(window->style & (plat::WS_CHILD | plat::WS_CAPTION | plat::WS_THICKFRAME), plat::WS_CHILD);
  EXPECT_EQ(window->params.caption, "") << "the host's frame shows the host's title";
  EXPECT_EQ(form->ClientWidth(), 300);
  EXPECT_EQ(form->ClientHeight(), 200);
  EXPECT_EQ(form->Left(), 10);
  EXPECT_EQ(form->Top(), 20);
}

TEST_F(HostedWindowTest, AFormMovedIntoAHostLaysItsControlsOutInTheClientAreaWithoutTheFrame) {
  backend().SetFrame({4, 24, 4, 4});
  auto* form = new plat::TForm(&application());
  form->SetBounds(10, 20, 300, 200);
  auto* client = new plat::TWinControl(form);
  client->SetParent(form);
  client->SetAlign(plat::alClient);
  form->Show();
  ASSERT_EQ(client->Width(), 292) << "inside the window manager's frame";
  form->SetParentWindow(kHostWindow);
  ASSERT_NE(form->WindowHandle(), 0U);
  EXPECT_EQ(client->Width(), 300);
  EXPECT_EQ(client->Height(), 200);
}

TEST_F(HostedWindowTest, ShowingItLeavesTheFocusWithTheHost) {
  plat::TForm* form = HostedForm();
  auto* edit = new plat::TWinControl(form);
  edit->SetParent(form);
  edit->SetTabStop(true);
  form->Show();
  EXPECT_EQ(backend().GetFocus(), 0U);
  EXPECT_FALSE(edit->Focused());
}

TEST_F(HostedWindowTest, AControlOtherThanAFormLivesThereWithoutComplaint) {
  auto* control = new plat::TWinControl(&application());
  control->SetBounds(0, 0, 64, 48);
  control->SetParentWindow(kHostWindow);
  ::testing::internal::CaptureStderr();
  control->HandleNeeded();
  const std::string said = ::testing::internal::GetCapturedStderr();
  const auto* window = backend().Window(control->WindowHandle());
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->params.foreignParent, kHostWindow);
  EXPECT_NE(window->style & plat::WS_CHILD, 0U);
  EXPECT_TRUE(window->shown);
  EXPECT_EQ(said, "") << "the host's window is its parent";
}

TEST_F(HostedWindowTest, TheHostDestroyingItsWindowEndsTheFormAndItsControlsAndTheProgram) {
  std::vector<std::string> heard;
  plat::TForm* form = nullptr;
  application().CreateForm(form);
  form->SetParentWindow(kHostWindow);
  auto* child = new TEndingProbe(form, heard);
  child->SetName("child");
  child->SetParent(form);
  form->Show();
  ASSERT_TRUE(child->HandleAllocated());
  // X destroys a window's children with it: ours is one of them.
  backend().DestroyBySystem(form->WindowHandle());
  EXPECT_EQ(heard, (std::vector<std::string>{"destroying child", "destroyed child"}));
  EXPECT_FALSE(form->HandleAllocated());
  EXPECT_TRUE(backend().LiveWindows().empty());
  application().ProcessMessages();
  EXPECT_TRUE(application().Terminated()) << "the main form closed, as when another program destroys it";
}

TEST_F(HostedWindowTest, TheSeamRefusesAWindowWithTwoParentsOrThatIsNotAChild) {
  struct Case {
    const char* name;
    std::uint32_t style;
    bool ownParent;
  };
  auto* owner = new plat::TForm(&application());
  const plat::HWND ours = owner->Handle();
  struct NoSink : plat::WindowSink {
    void Created(plat::HWND) override {}
    void Destroying() override {}
    void Destroyed() override {}
    void PaintRequested() override {}
    void EraseBackground(plat::HDC) override {}
    void CloseRequested() override {}
    bool PaletteChanged(bool) override { return false; }
    void BoundsChanged(int, int, int, int) override {}
  } sink;
  for (const Case c : {Case{"a top-level window", plat::WS_POPUP, false}, Case{"two parents", plat::WS_CHILD, true}}) {
    plat::WindowParams params;
    params.style = c.style;
    params.width = 10;
    params.height = 10;
    params.foreignParent = kHostWindow;
    if (c.ownParent) params.parent = ours;
    EXPECT_EQ(backend().CreateNativeWindow(params, sink), 0U) << c.name;
  }
}

TEST_F(HostedWindowTest, ARefusalNamesTheHostsWindow) {
  plat::TForm* form = HostedForm();
  form->SetName("Inside");
  backend().Fail().createWindow = true;
  try {
    form->HandleNeeded();
    FAIL() << "no error";
  } catch (const plat::EOutOfResources& error) {
    EXPECT_NE(std::string(error.what()).find("Inside inside the foreign window 20480"), std::string::npos)
        << error.what();
  }
}

}  // namespace

PLAT_DEFINE_CLASS(TEndingProbe)
