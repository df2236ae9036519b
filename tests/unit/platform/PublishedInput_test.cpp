// The input events and KeyPreview in window descriptions: bound by name to the form's
// handlers, written back as they were read, and fired by the user's input.
#include <gtest/gtest.h>

#include "TestingEnvironment.h"
#include "platform/Description.h"
#include "platform/Form.h"
#include "platform/VirtualKeys.h"

namespace {

// Reads a form from a text description, writes it back, and then fires the bound events with
// injected input. The names after "OnMouseWheel =" and its like are looked up in the handler table
// that StaticClass gives, and the object named Pad is put into the member of that name. Each
// handler leaves a short entry in heard, which the test compares at the end. The form has to be
// read before it is shown, and Pad is null until then.
class TPadForm : public plat::TForm {
  PLAT_CLASS(TPadForm, plat::TForm)

 public:
  using TForm::TForm;
  plat::TCustomControl* Pad = nullptr;
  std::vector<std::string> heard;

  void PadWheel(plat::TObject* /*sender*/, plat::TShiftState /*shift*/, int delta, plat::TPoint /*place*/,
                bool& handled) {
    heard.push_back("wheel " + std::to_string(delta));
    // Taken here, so the turn does not go on to the form.
    handled = true;
  }
  // The form previews the keys, but the description gives it no key handlers, so each key is noted
  // once, by this one.
  void PadKeyDown(plat::TObject* /*sender*/, unsigned short& key, plat::TShiftState /*shift*/) {
    heard.push_back("key " + std::to_string(key));
  }
  void PadKeyPress(plat::TObject* /*sender*/, char32_t& key) {
    heard.push_back("char " + std::to_string(static_cast<unsigned>(key)));
  }
  // No double click is injected; this binding is checked by reading it and writing it back.
  void PadDblClick(plat::TObject* /*sender*/) { heard.push_back("double"); }
  void FormMouseDown(plat::TObject* /*sender*/, plat::TMouseButton /*button*/, plat::TShiftState /*shift*/, int x,
                     int y) {
    heard.push_back("form down " + std::to_string(x) + " " + std::to_string(y));
  }
};

// The strings in these tables are the names that descriptions use, so renaming one breaks each
// description that mentions it. The event type given to Handler must fit the method's parameters.
// The tables are static like info, so they last as long as it does.
const plat::ClassInfo& TPadForm::StaticClass() {
  static constexpr plat::FieldInfo kFields[] = {plat::ComponentField<&TPadForm::Pad>("Pad")};
  static constexpr plat::HandlerInfo kHandlers[] = {
      plat::Handler<&TPadForm::PadWheel, plat::TMouseWheelEvent>("PadWheel"),
      plat::Handler<&TPadForm::PadKeyDown, plat::TKeyEvent>("PadKeyDown"),
      plat::Handler<&TPadForm::PadKeyPress, plat::TKeyPressEvent>("PadKeyPress"),
      plat::Handler<&TPadForm::PadDblClick>("PadDblClick"),
      plat::Handler<&TPadForm::FormMouseDown, plat::TMouseEvent>("FormMouseDown"),
  };
  static const plat::ClassInfo info = plat::DescribeClass<TPadForm>("TPadForm", {}, kFields, kHandlers);
  return info;
}

// Compared with the writer's output character by character, so the order of the properties, the
// indents and the spelling of values must be just what WriteDescription gives.
constexpr char kDescription[] =
    "object PadForm: TPadForm\n"
    "  Left = 100\n"
    "  Top = 80\n"
    "  Width = 300\n"
    "  Height = 200\n"
    "  Font.Color = clWindowText\n"
    "  Font.Height = -11\n"
    "  Font.Name = 'MS Sans Serif'\n"
    "  Font.Style = []\n"
    "  PixelsPerInch = 96\n"
    "  TextHeight = 13\n"
    "  KeyPreview = True\n"
    "  OnMouseDown = FormMouseDown\n"
    "  object Pad: TCustomControl\n"
    "    Left = 8\n"
    "    Top = 8\n"
    "    Width = 120\n"
    "    Height = 90\n"
    "    Cursor = -21\n"
    "    OnDblClick = PadDblClick\n"
    "    OnMouseWheel = PadWheel\n"
    "    OnKeyDown = PadKeyDown\n"
    "    OnKeyPress = PadKeyPress\n"
    "  end\n"
    "end\n";

using PublishedInputTest = plat::testing::TestingEnvironment;

TEST_F(PublishedInputTest, ADescriptionBindsTheInputEventsByNameAndWritesThemBack) {
  // Pad is created by its class name. The form is made by the test itself and only filled by the
  // reading, so its class is not registered here.
  plat::RegisterClass(plat::TCustomControl::StaticClass());
  auto* form = new TPadForm(&application());
  plat::ReadDescription(*form, kDescription, "TPADFORM");
  EXPECT_TRUE(form->KeyPreview());
  EXPECT_EQ(plat::WriteDescription(*form), kDescription);

  form->Show();
  // Keys go to the focused control, and the description gives Pad no tab stop, so the test asks
  // for the focus itself.
  form->Pad->SetFocus();
  backend().MovePointer(form->Pad->Handle(), 5, 5);
  // The shape comes from "Cursor = -21" in the description.
  EXPECT_EQ(backend().CursorShown(), plat::crHandPoint);
  backend().TurnWheel(-120, false);
  backend().PressKey('K', true);
  // Outside Pad, which covers 8 to 128 across and 8 to 98 down, so the press below goes to the
  // form.
  backend().MovePointer(form->Handle(), 200, 150);
  backend().PressButton(plat::mbLeft, true);
  // Sets the quit message for one tick later, behind the input injected above; the loop delivers
  // that input first and ends when ProcessNextMessage returns false.
  backend().At(backend().Now() + 1, [this] { backend().PostQuitMessage(0); });
  while (backend().ProcessNextMessage()) {
  }
  // One K press gives two entries: the key code 75 and the character k, 107.
  EXPECT_EQ(form->heard, (std::vector<std::string>{"wheel -120", "key 75", "char 107", "form down 200 150"}));
}

}  // namespace
