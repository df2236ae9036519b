// The input probe: a window with an OpenGL view and a second one that can take the focus,
// built from a description that binds every input event by name. Each event is printed on
// standard output as it arrives, one line each: "View.MouseDown(mbLeft, [ssLeft], 20, 30)".
// The integration tests drive it with XTest (x11) and under Wine (win32).
#include <cstdio>
#include <string>

#include "OGLCam.h"
#include "OGLView.h"
#include "platform/Application.h"
#include "platform/Description.h"
#include "platform/Form.h"

namespace {

// Writes the set as a bracketed list in bit order: bit n is named by kNames[n], so the array must
// keep the order of the bits in TShiftState. Bits 0 and 3 set, the value 9, give "[ssShift,
// ssLeft]"; an empty set gives "[]". A bit past the end of the array is not printed.
std::string ShiftText(plat::TShiftState shift) {
  constexpr const char* kNames[] = {"ssShift", "ssAlt", "ssCtrl", "ssLeft", "ssRight", "ssMiddle", "ssDouble"};
  std::string out = "[";
  for (unsigned bit = 0; bit < std::size(kNames); ++bit) {
    // A length above 1 means that a name already follows the opening bracket, so a separator is
    // due.
    if ((shift & (1U << bit)) != 0) out += (out.size() > 1 ? ", " : "") + std::string(kNames[bit]);
  }
  return out + "]";
}

// The button's value is the index itself, without a range check, so it must be 0 to 4 and the
// names must keep the order of the enumeration.
std::string ButtonText(plat::TMouseButton button) {
  constexpr const char* kNames[] = {"mbLeft", "mbRight", "mbMiddle", "mbExtra1", "mbExtra2"};
  return kNames[button];
}

// The cast yields null for a null sender or one that is not a component, and the line then starts
// with "?".
void Print(plat::TObject* sender, const std::string& what) {
  const auto* component = dynamic_cast<const plat::TComponent*>(sender);
  std::printf("%s.%s\n", component != nullptr ? component->Name().c_str() : "?", what.c_str());
  // Standard output is usually fully buffered when it is a pipe; without the flush a test waiting
  // for this line could time out while it sits in the buffer.
  std::fflush(stdout);
}

class TProbeForm : public plat::TForm {
  PLAT_CLASS(TProbeForm, plat::TForm)

 public:
  explicit TProbeForm(plat::TComponent* owner) : TForm(owner) {}

  ogl::TOGLView* View = nullptr;
  ogl::TOGLView* Other = nullptr;
  ogl::TOGLCamera* Camera1 = nullptr;

  // Reports the first paint and stays silent on later ones, because how often a window is
  // repainted depends on the window system. The tests wait for this line as the sign that the
  // probe is up, and compare complete lists of lines that a stray repaint would upset.
  void ViewPaint(plat::TObject* sender) {
    if (!painted_) Print(sender, "Paint");
    painted_ = true;
  }
  void Click(plat::TObject* sender) { Print(sender, "Click"); }
  void DblClick(plat::TObject* sender) { Print(sender, "DblClick"); }
  void MouseEnter(plat::TObject* sender) { Print(sender, "MouseEnter"); }
  void MouseLeave(plat::TObject* sender) { Print(sender, "MouseLeave"); }
  // Both views bind Enter and Exit, so the sender's name is what tells "View.Enter" from
  // "Other.Enter".
  void Enter(plat::TObject* sender) { Print(sender, "Enter"); }
  void Exit(plat::TObject* sender) { Print(sender, "Exit"); }
  // The place is printed as it arrives, without clipping: during a drag that leaves the 240 by 180
  // view, the tests expect places such as 290, 200.
  void MouseDown(plat::TObject* sender, plat::TMouseButton button, plat::TShiftState shift, int x, int y) {
    Print(sender, "MouseDown(" + ButtonText(button) + ", " + ShiftText(shift) + ", " + Place(x, y) + ")");
  }
  void MouseUp(plat::TObject* sender, plat::TMouseButton button, plat::TShiftState shift, int x, int y) {
    Print(sender, "MouseUp(" + ButtonText(button) + ", " + ShiftText(shift) + ", " + Place(x, y) + ")");
  }
  void MouseMove(plat::TObject* sender, plat::TShiftState shift, int x, int y) {
    Print(sender, "MouseMove(" + ShiftText(shift) + ", " + Place(x, y) + ")");
  }
  // The delta keeps its sign, which gives the direction: the tests expect 120 for one notch of
  // button 4 and -120 for one of button 5.
  void MouseWheel(plat::TObject* sender, plat::TShiftState shift, int delta, plat::TPoint place, bool& handled) {
    Print(sender,
          "MouseWheel(" + ShiftText(shift) + ", " + std::to_string(delta) + ", " + Place(place.X, place.Y) + ")");
    // Tells the caller through the reference that the turn has been dealt with here.
    handled = true;
  }
  void MouseWheelHorz(plat::TObject* sender, plat::TShiftState shift, int delta, plat::TPoint place, bool& handled) {
    Print(sender,
          "MouseWheelHorz(" + ShiftText(shift) + ", " + std::to_string(delta) + ", " + Place(place.X, place.Y) + ")");
    handled = true;
  }
  // The number is a key code, not a character: 65 stands for the A key with or without Shift, and
  // the shift state tells the two apart. The key comes by reference and is left unchanged, so
  // printing does not swallow it.
  void KeyDown(plat::TObject* sender, unsigned short& key, plat::TShiftState shift) {
    Print(sender, "KeyDown(" + std::to_string(key) + ", " + ShiftText(shift) + ")");
  }
  void KeyUp(plat::TObject* sender, unsigned short& key, plat::TShiftState shift) {
    Print(sender, "KeyUp(" + std::to_string(key) + ", " + ShiftText(shift) + ")");
  }
  // Prints the code point in upper-case hexadecimal, padded to four digits: an accented e is
  // U+00E9. Sixteen bytes are enough, as "U+", at most eight digits and the terminator take
  // eleven.
  void KeyPress(plat::TObject* sender, char32_t& key) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(key));
    Print(sender, std::string("KeyPress(") + code + ")");
  }

 private:
  static std::string Place(int x, int y) { return std::to_string(x) + ", " + std::to_string(y); }

  bool painted_ = false;
};

const plat::ClassInfo& TProbeForm::StaticClass() {
  static constexpr plat::FieldInfo kFields[] = {
      plat::ComponentField<&TProbeForm::View>("View"),
      plat::ComponentField<&TProbeForm::Other>("Other"),
      plat::ComponentField<&TProbeForm::Camera1>("Camera1"),
  };
  // These strings are the names that the description below binds, as in "OnMouseDown = MouseDown",
  // so a handler renamed in one place must be renamed in the other. Handlers that take more than
  // the sender also state their event type; both wheels share one.
  static constexpr plat::HandlerInfo kHandlers[] = {
      plat::Handler<&TProbeForm::ViewPaint>("ViewPaint"),
      plat::Handler<&TProbeForm::Click>("Click"),
      plat::Handler<&TProbeForm::DblClick>("DblClick"),
      plat::Handler<&TProbeForm::MouseEnter>("MouseEnter"),
      plat::Handler<&TProbeForm::MouseLeave>("MouseLeave"),
      plat::Handler<&TProbeForm::Enter>("Enter"),
      plat::Handler<&TProbeForm::Exit>("Exit"),
      plat::Handler<&TProbeForm::MouseDown, plat::TMouseEvent>("MouseDown"),
      plat::Handler<&TProbeForm::MouseUp, plat::TMouseEvent>("MouseUp"),
      plat::Handler<&TProbeForm::MouseMove, plat::TMouseMoveEvent>("MouseMove"),
      plat::Handler<&TProbeForm::MouseWheel, plat::TMouseWheelEvent>("MouseWheel"),
      plat::Handler<&TProbeForm::MouseWheelHorz, plat::TMouseWheelEvent>("MouseWheelHorz"),
      plat::Handler<&TProbeForm::KeyDown, plat::TKeyEvent>("KeyDown"),
      plat::Handler<&TProbeForm::KeyUp, plat::TKeyEvent>("KeyUp"),
      plat::Handler<&TProbeForm::KeyPress, plat::TKeyPressEvent>("KeyPress"),
  };
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid.
  static const plat::ClassInfo info = plat::DescribeClass<TProbeForm>("TProbeForm", {}, kFields, kHandlers);
  return info;
}

// The view fills most of the window, so that a point in the middle of the window is on it
// whatever frame the window system draws. The view's cursor is the cross (crCross = -3).
const plat::DescriptionRegistration kProbeDescription{"TPROBEFORM", R"(object ProbeForm: TProbeForm
  Left = 100
  Top = 80
  Width = 320
  Height = 240
  Caption = 'InputProbe'
  object View: TOGLView
    Left = 8
    Top = 8
    Width = 240
    Height = 180
    Cursor = -3
    Camera = Camera1
    OnDblClick = DblClick
    OnMouseEnter = MouseEnter
    OnMouseLeave = MouseLeave
    OnMouseWheel = MouseWheel
    OnMouseWheelHorz = MouseWheelHorz
    OnKeyDown = KeyDown
    OnKeyPress = KeyPress
    OnKeyUp = KeyUp
    OnPaint = ViewPaint
    TabStop = True
    TabOrder = 0
    OnClick = Click
    OnEnter = Enter
    OnExit = Exit
    OnMouseDown = MouseDown
    OnMouseMove = MouseMove
    OnMouseUp = MouseUp
  end
  object Other: TOGLView
    Left = 256
    Top = 8
    Width = 48
    Height = 48
    TabStop = True
    TabOrder = 1
    OnEnter = Enter
    OnExit = Exit
  end
  object Camera1: TOGLCamera
  end
end
)"};

// Null at the start. It is handed to CreateForm in main, which learns from the pointer's type
// which form class to create.
TProbeForm* ProbeForm = nullptr;

}  // namespace

int main() {
  // The form is created before Run, so that the window exists when the application starts handling
  // events. What RunApplication returns becomes the exit status.
  return plat::RunApplication([] {
    plat::Application->CreateForm(ProbeForm);
    plat::Application->Run();
  });
}
