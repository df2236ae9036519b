// The resolution scaling of a form built in code, which CreateForm scales as reading a
// description does (laid out at 96 pixels per inch unless its constructor sets another), and
// the Scaled switch that keeps a form at its pixels on every screen.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "Placed.h"
#include "TestingEnvironment.h"
#include "platform/Description.h"
#include "platform/Form.h"

namespace {

using plat::testing::TestingEnvironment;

using platform_testing::BoundsOf;
using platform_testing::Placed;

// A form built in code: 400 by 300 at (100, 100) with a panel at (8, 8), 200 by 100.
class TCodeBuiltForm : public plat::TForm {
  PLAT_CLASS(TCodeBuiltForm, plat::TForm)

 public:
  explicit TCodeBuiltForm(plat::TComponent* owner) : TForm(owner), panel(new plat::TWinControl(this)) {
    SetBounds(100, 100, 400, 300);
    panel->SetParent(this);
    panel->SetBounds(8, 8, 200, 100);
    if (designedAt != 0) SetPixelsPerInch(designedAt);
    SetScaled(scaled);
  }
  plat::TWinControl* panel;
  // What the next form's constructor sets.
  static inline int designedAt = 0;
  static inline bool scaled = true;
};

const plat::ClassInfo& TCodeBuiltForm::StaticClass() {
  static const plat::ClassInfo info = plat::DescribeClass<TCodeBuiltForm>("TCodeBuiltForm", {});
  return info;
}

struct CodeBuiltCase {
  const char* name;
  int screen;
  int designedAt;  // 0: the constructor sets none
  bool scaled;
  Placed form;
  Placed panel;
  int fontHeight;
  int textHeight;
};

void PrintTo(const CodeBuiltCase& c, std::ostream* out) { *out << c.name; }

class CodeBuiltFormScalingTest : public TestingEnvironment, public ::testing::WithParamInterface<CodeBuiltCase> {
 protected:
  ~CodeBuiltFormScalingTest() override {
    TCodeBuiltForm::designedAt = 0;
    TCodeBuiltForm::scaled = true;
  }
};

TEST_P(CodeBuiltFormScalingTest, CreateFormScalesAFormBuiltInCodeAsItWouldADescription) {
  const CodeBuiltCase c = GetParam();
  backend().SetScreen(c.screen, plat::TRect{0, 0, 1920, 1080});
  TCodeBuiltForm::designedAt = c.designedAt;
  TCodeBuiltForm::scaled = c.scaled;
  TCodeBuiltForm* form = nullptr;
  application().CreateForm(form);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(BoundsOf(*form), c.form);
  EXPECT_EQ(BoundsOf(*form->panel), c.panel);
  EXPECT_EQ(form->Font()->Height(), c.fontHeight);
  EXPECT_EQ(form->TextHeight(), c.textHeight);
  EXPECT_EQ(backend().GetWindowBounds(form->WindowHandle()).Width, c.form.width) << "the window has it too";
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CodeBuiltFormScalingTest,
    ::testing::Values(CodeBuiltCase{"at96", 96, 0, true, {100, 100, 400, 300}, {8, 8, 200, 100}, -11, 13},
                      CodeBuiltCase{"at144", 144, 0, true, {150, 150, 600, 450}, {12, 12, 300, 150}, -17, 20},
                      CodeBuiltCase{"at192", 192, 0, true, {200, 200, 800, 600}, {16, 16, 400, 200}, -22, 26},
                      CodeBuiltCase{"designedAt120", 144, 120, true, {120, 120, 480, 360}, {10, 10, 240, 120}, -13, 16},
                      CodeBuiltCase{"designedAt192", 144, 192, true, {100, 100, 400, 300}, {8, 8, 200, 100}, -11, 13},
                      CodeBuiltCase{"notScaled", 192, 0, false, {100, 100, 400, 300}, {8, 8, 200, 100}, -11, 13}),
    [](const auto& info) { return std::string(info.param.name); });

using FormScaledSwitchTest = TestingEnvironment;

TEST_F(FormScaledSwitchTest, AFormThatIsNotScaledKeepsItsPixelsFromADescriptionAndOnAnotherScreen) {
  backend().SetScreen(192, plat::TRect{0, 0, 1920, 1080});
  auto* form = new plat::TForm(&application());
  const std::string text =
      "object Form1: TForm\n"
      "  Left = 239\n"
      "  Top = 122\n"
      "  Width = 435\n"
      "  Height = 300\n"
      "  PixelsPerInch = 120\n"
      "  Scaled = False\n"
      "end\n";
  plat::ReadDescription(*form, text, "UNSCALED");
  EXPECT_EQ(BoundsOf(*form), (Placed{239, 122, 435, 300}));
  form->Show();
  backend().ChangeResolutionBySystem(form->WindowHandle(), 240, plat::TRect{100, 50, 300, 200});
  EXPECT_EQ(form->PixelsPerInch(), 120);
  EXPECT_EQ(form->Width(), 435);
  EXPECT_NE(plat::WriteDescription(*form).find("  Scaled = False\n"), std::string::npos);
  form->SetScaled(true);
  EXPECT_EQ(plat::WriteDescription(*form).find("Scaled"), std::string::npos) << "not written while it is on";
}

}  // namespace
