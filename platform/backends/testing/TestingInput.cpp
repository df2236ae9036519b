// The testing backend's input: the user's pointer, buttons, wheel and keys injected by a
// test, the capture, focus and pointer-shape calls, and every input event that the loop
// hands to a sink, each logged as it happens.
#include <algorithm>
#include <iterator>
#include <string>

#include "TestingLog.h"
#include "platform/Cursors.h"
#include "platform/testing/TestingBackend.h"

namespace plat::testing {
namespace {

using core::InputEvent;

std::string Button(TMouseButton button) {
  constexpr const char* kNames[] = {"mbLeft", "mbRight", "mbMiddle", "mbExtra1", "mbExtra2"};
  return kNames[button];
}

std::string Shift(TShiftState shift) {
  constexpr const char* kNames[] = {"ssShift", "ssAlt", "ssCtrl", "ssLeft", "ssRight", "ssMiddle", "ssDouble"};
  std::string out = "[";
  for (unsigned bit = 0; bit < std::size(kNames); ++bit) {
    if ((shift & (1U << bit)) == 0) continue;
    if (out.size() > 1) out += ", ";
    out += kNames[bit];
  }
  return out + "]";
}

std::string Describe(const InputEvent& e) {
  const std::string window = Num(e.window);
  const std::string place = Int(e.x) + ", " + Int(e.y);
  switch (e.kind) {
    case InputEvent::Kind::ButtonDown:
      return "MouseDown(" + window + ", " + Button(e.button) + ", " + Shift(e.shift) + ", " + place + ")";
    case InputEvent::Kind::ButtonUp:
      return "MouseUp(" + window + ", " + Button(e.button) + ", " + Shift(e.shift) + ", " + place + ")";
    case InputEvent::Kind::Move:
      return "MouseMove(" + window + ", " + Shift(e.shift) + ", " + place + ")";
    case InputEvent::Kind::Wheel:
      return std::string(e.horizontal ? "MouseWheelHorz(" : "MouseWheel(") + window + ", " + Int(e.delta) + ", " +
             Shift(e.shift) + ", " + place + ")";
    case InputEvent::Kind::Enter:
      return "MouseEnter(" + window + ")";
    case InputEvent::Kind::Leave:
      return "MouseLeave(" + window + ")";
    case InputEvent::Kind::KeyDown:
      return "KeyDown(" + window + ", " + Num(e.key) + ", " + Shift(e.shift) + ")";
    case InputEvent::Kind::KeyUp:
      return "KeyUp(" + window + ", " + Num(e.key) + ", " + Shift(e.shift) + ")";
    case InputEvent::Kind::Char:
      return "Char(" + window + ", U+" + Num(e.character) + ")";
  }
  return {};
}

}  // namespace

void TestingBackend::MovePointer(HWND window, int x, int y) {
  Log([&] { return "MovePointer(" + Num(window) + ", " + Int(x) + ", " + Int(y) + ")"; });
  user_.MoveTo(window, x, y);
  QueuePointerOver(window);
  QueueMove(window, user_.Held(), x, y);
}

void TestingBackend::PressButton(TMouseButton button, bool down) {
  Log([&] { return "PressButton(" + Button(button) + ", " + Bool(down) + ")"; });
  user_.SetButton(button, down);
  QueueButton(user_.Window(), button, down, user_.Held(), user_.X(), user_.Y(), Now());
}

void TestingBackend::TurnWheel(int delta, bool horizontal) {
  Log([&] { return "TurnWheel(" + Int(delta) + ", " + Bool(horizontal) + ")"; });
  QueueWheel(user_.Window(), horizontal, delta, user_.Held(), user_.X(), user_.Y());
}

void TestingBackend::PressKey(unsigned short key, bool down) {
  Log([&] { return "PressKey(" + Num(key) + ", " + Bool(down) + ")"; });
  user_.SetKey(key, down);
  QueueKey(user_.Window(), key, down, user_.Held());
  if (!down) return;
  if (const char32_t typed = user_.Typed(key); typed != 0) QueueChar(user_.Window(), typed, true);
}

void TestingBackend::TypeCharacter(char32_t character) {
  Log([&] { return "TypeCharacter(U+" + Num(character) + ")"; });
  QueueChar(user_.Window(), character, false);
}

int TestingBackend::CursorShown() const {
  constexpr int kShapes[] = {crNone,    crArrow,     crCross, crIBeam,    crSizeNESW, crSizeNS,    crSizeNWSE, crSizeWE,
                             crUpArrow, crHourGlass, crNo,    crAppStart, crHelp,     crHandPoint, crSizeAll};
  const NativeWindow* w = Find(user_.Window());
  const int cursor = w != nullptr ? w->cursor : crDefault;
  return std::find(std::begin(kShapes), std::end(kShapes), cursor) != std::end(kShapes) ? cursor : crArrow;
}

void TestingBackend::DispatchingInput(const InputEvent& event) {
  Log([&] { return Describe(event); });
}

HWND TestingBackend::SetCapture(HWND window) {
  const HWND previous = BookkeepingBackend::SetCapture(window);
  Log([&] { return "SetCapture(" + Num(window) + ") -> " + Num(previous); });
  return previous;
}

bool TestingBackend::ReleaseCapture() {
  Log([] { return std::string("ReleaseCapture()"); });
  return BookkeepingBackend::ReleaseCapture();
}

HWND TestingBackend::GetCapture() {
  const HWND capture = BookkeepingBackend::GetCapture();
  Log([&] { return "GetCapture() -> " + Num(capture); });
  return capture;
}

HWND TestingBackend::SetFocus(HWND window) {
  Log([&] { return "SetFocus(" + Num(window) + ")"; });
  return BookkeepingBackend::SetFocus(window);
}

HWND TestingBackend::GetFocus() {
  const HWND focus = BookkeepingBackend::GetFocus();
  Log([&] { return "GetFocus() -> " + Num(focus); });
  return focus;
}

bool TestingBackend::SetNativeWindowCursor(HWND window, int cursor) {
  Log([&] { return "SetNativeWindowCursor(" + Num(window) + ", " + Int(cursor) + ")"; });
  return BookkeepingBackend::SetNativeWindowCursor(window, cursor);
}

}  // namespace plat::testing
