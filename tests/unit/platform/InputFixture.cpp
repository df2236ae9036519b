// The input tests' recorder and fixture.
#include "InputFixture.h"

namespace input_testing {
namespace {

// Turns input events into short texts such as "first.MouseDown(mbLeft, [ssLeft], 5, 6)", so that a
// test can compare a whole course of events at once. Recorder binds its handlers to a control; a
// handler formats its arguments, and Add puts the sender's name in front and appends the entry to
// the journal. InputFixture builds a shown form with two controls that report to the same
// recorder, and empties the journal before the test begins. From then on a test causes input, lets
// Pump run the messages and reads the journal, whole or through Only.
std::string ButtonText(plat::TMouseButton button) {
  // The button's value is the index, so the names must stand in the order of the enumeration, and
  // a new button needs its entry here.
  constexpr const char* kNames[] = {"mbLeft", "mbRight", "mbMiddle", "mbExtra1", "mbExtra2"};
  return kNames[button];
}

std::string Args(std::initializer_list<std::string> parts) {
  std::string out = "(";
  // Anything beyond the opening bracket means that a part is already there, so the comma goes
  // between parts: "1" and "2" give "(1, 2)".
  for (const std::string& part : parts) out += (out.size() > 1 ? ", " : "") + part;
  return out + ")";
}

}  // namespace

std::string ShiftText(plat::TShiftState shift) {
  // The place in this table is the bit number. A shift of 9 has bits 0 and 3 set and gives
  // "[ssShift, ssLeft]"; bits past the table are left out of the text.
  constexpr const char* kNames[] = {"ssShift", "ssAlt", "ssCtrl", "ssLeft", "ssRight", "ssMiddle", "ssDouble"};
  std::string out = "[";
  for (unsigned bit = 0; bit < std::size(kNames); ++bit) {
    if ((shift & (1U << bit)) != 0) out += (out.size() > 1 ? ", " : "") + std::string(kNames[bit]);
  }
  return out + "]";
}

// The handlers hold the address of this recorder, so it must stay where it is for as long as the
// control can raise events.
void Recorder::Listen(plat::TWinControl& control) {
  control.SetOnClick(plat::TNotifyEvent::Bind<&Recorder::Click>(this));
  control.SetOnDblClick(plat::TNotifyEvent::Bind<&Recorder::DblClick>(this));
  control.SetOnMouseDown(plat::TMouseEvent::Bind<&Recorder::MouseDown>(this));
  control.SetOnMouseUp(plat::TMouseEvent::Bind<&Recorder::MouseUp>(this));
  control.SetOnMouseMove(plat::TMouseMoveEvent::Bind<&Recorder::MouseMove>(this));
  control.SetOnMouseWheel(plat::TMouseWheelEvent::Bind<&Recorder::MouseWheel>(this));
  control.SetOnMouseWheelHorz(plat::TMouseWheelEvent::Bind<&Recorder::MouseWheelHorz>(this));
  control.SetOnMouseEnter(plat::TNotifyEvent::Bind<&Recorder::MouseEnter>(this));
  control.SetOnMouseLeave(plat::TNotifyEvent::Bind<&Recorder::MouseLeave>(this));
  control.SetOnEnter(plat::TNotifyEvent::Bind<&Recorder::Enter>(this));
  control.SetOnExit(plat::TNotifyEvent::Bind<&Recorder::Exit>(this));
  control.SetOnKeyDown(plat::TKeyEvent::Bind<&Recorder::KeyDown>(this));
  control.SetOnKeyUp(plat::TKeyEvent::Bind<&Recorder::KeyUp>(this));
  control.SetOnKeyPress(plat::TKeyPressEvent::Bind<&Recorder::KeyPress>(this));
}

void Recorder::MouseDown(plat::TObject* sender, plat::TMouseButton button, plat::TShiftState shift, int x, int y) {
  Add(sender, "MouseDown" + Args({ButtonText(button), ShiftText(shift), std::to_string(x), std::to_string(y)}));
}

void Recorder::MouseUp(plat::TObject* sender, plat::TMouseButton button, plat::TShiftState shift, int x, int y) {
  Add(sender, "MouseUp" + Args({ButtonText(button), ShiftText(shift), std::to_string(x), std::to_string(y)}));
}

void Recorder::MouseMove(plat::TObject* sender, plat::TShiftState shift, int x, int y) {
  Add(sender, "MouseMove" + Args({ShiftText(shift), std::to_string(x), std::to_string(y)}));
}

void Recorder::MouseWheel(plat::TObject* sender, plat::TShiftState shift, int delta, plat::TPoint place,
                          bool& handled) {
  Add(sender,
      "MouseWheel" + Args({ShiftText(shift), std::to_string(delta), std::to_string(place.X), std::to_string(place.Y)}));
  // Written on each call, also with false, so the test's setting decides whether the wheel counts
  // as handled. The horizontal wheel obeys the same setting.
  handled = handlesWheel;
}

void Recorder::MouseWheelHorz(plat::TObject* sender, plat::TShiftState shift, int delta, plat::TPoint place,
                              bool& handled) {
  Add(sender, "MouseWheelHorz" +
                  Args({ShiftText(shift), std::to_string(delta), std::to_string(place.X), std::to_string(place.Y)}));
  handled = handlesWheel;
}

void Recorder::KeyDown(plat::TObject* sender, unsigned short& key, plat::TShiftState shift) {
  Add(sender, "KeyDown" + Args({std::to_string(key), ShiftText(shift)}));
  // The entry is written before the key is cleared, so the journal shows the key that arrived.
  // Clearing the reference tells the caller that the key was used up.
  if (key == swallowsKey) key = 0;
}

void Recorder::KeyUp(plat::TObject* sender, unsigned short& key, plat::TShiftState shift) {
  Add(sender, "KeyUp" + Args({std::to_string(key), ShiftText(shift)}));
}

void Recorder::KeyPress(plat::TObject* sender, char32_t& key) {
  // The character is written as its code, so "a" appears as KeyPress(97).
  Add(sender, "KeyPress" + Args({std::to_string(static_cast<unsigned>(key))}));
  if (key == swallowsCharacter) key = 0;
}

void Recorder::Add(plat::TObject* sender, const std::string& what) {
  // Names belong to TComponent, while the sender is only known as a TObject. A null sender or one
  // of another class gives a null pointer here and is entered as "?".
  const auto* component = dynamic_cast<const plat::TComponent*>(sender);
  journal_.push_back((component != nullptr ? component->Name() : std::string("?")) + "." + what);
}

// The form has to exist before AddControl runs, which uses it as owner and parent.
InputFixture::InputFixture() : form(new plat::TForm(&application())) {
  form->SetName("form");
  form->SetBounds(100, 80, 300, 200);
  first = AddControl("first", 8, 8, true);
  // The first control ends at 8 + 120 = 128, so the two do not overlap and a point lies in one of
  // them at most.
  second = AddControl("second", 150, 8, true);
  recorder.Listen(*form);
  form->Show();
  Pump();
  // Showing the form can raise events of its own. They are run by Pump and dropped here, so a test
  // finds only what it caused.
  journal.clear();
}

plat::TCustomControl* InputFixture::AddControl(const std::string& name, int left, int top, bool tabStop) {
  // The form is passed as owner, which settles who destroys the control; the parent set below
  // settles where it appears.
  auto* control = new plat::TCustomControl(form);
  control->SetName(name);
  control->SetParent(form);
  control->SetBounds(left, top, 120, 90);
  control->SetTabStop(tabStop);
  recorder.Listen(*control);
  return control;
}

void InputFixture::Pump() {
  // The scheduled moment comes only when the loop would wait: once nothing else is left.
  backend().At(backend().Now() + 1, [this] { backend().PostQuitMessage(0); });
  // The quit message scheduled above makes ProcessNextMessage return false, which ends the loop.
  while (backend().ProcessNextMessage()) {
  }
}

Journal InputFixture::Only(const std::string& kind) const {
  Journal out;
  for (const std::string& entry : journal) {
    const auto dot = entry.find('.');
    // Entries of the handlers only, not of input listeners ("listener@control.Event").
    if (entry.find('@') < dot) continue;
    // The kind must match the whole event name, up to the bracket or the end of the entry. So
    // "MouseWheel" does not pick up "first.MouseWheelHorz(...)", and "Click" finds "first.Click",
    // which has no arguments.
    if (entry.compare(dot + 1, kind.size(), kind) == 0 &&
        (entry.size() == dot + 1 + kind.size() || entry[dot + 1 + kind.size()] == '(')) {
      out.push_back(entry);
    }
  }
  return out;
}

}  // namespace input_testing
