// The testing backend's input: the user's pointer, buttons, wheel and keys injected by a
// test, the capture, focus and pointer-shape calls, and every input event that the loop
// hands to a sink, each logged as it happens.
#include <algorithm>
#include <iterator>
#include <string>

#include "TestingLog.h"
#include "platform/Cursors.h"
#include "platform/VirtualKeys.h"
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

// The character that a key of a US keyboard types, or 0.
char32_t TypedBy(unsigned short key, bool shift, bool ctrl) {
  if (key >= 'A' && key <= 'Z') return ctrl ? key - 'A' + 1 : shift ? key : key - 'A' + 'a';
  if (ctrl) return 0;
  if (key >= '0' && key <= '9') return shift ? U")!@#$%^&*("[key - '0'] : key;
  switch (key) {
    case VK_SPACE:
      return U' ';
    case VK_RETURN:
      return U'\r';
    case VK_TAB:
      return U'\t';
    case VK_BACK:
      return U'\b';
    case VK_ESCAPE:
      return 0x1B;
    default:
      return 0;
  }
}

}  // namespace

TShiftState TestingBackend::Held() const {
  TShiftState shift = 0;
  if (shiftHeld_) shift |= ssShift;
  if (altHeld_) shift |= ssAlt;
  if (ctrlHeld_) shift |= ssCtrl;
  if ((buttonsHeld_ & (1U << mbLeft)) != 0) shift |= ssLeft;
  if ((buttonsHeld_ & (1U << mbRight)) != 0) shift |= ssRight;
  if ((buttonsHeld_ & (1U << mbMiddle)) != 0) shift |= ssMiddle;
  return shift;
}

void TestingBackend::MovePointer(HWND window, int x, int y) {
  Log([&] { return "MovePointer(" + Num(window) + ", " + Int(x) + ", " + Int(y) + ")"; });
  pointerWindow_ = window;
  pointerX_ = x;
  pointerY_ = y;
  QueuePointerOver(window);
  QueueMove(window, Held(), x, y);
}

void TestingBackend::PressButton(TMouseButton button, bool down) {
  Log([&] { return "PressButton(" + Button(button) + ", " + Bool(down) + ")"; });
  buttonsHeld_ = down ? buttonsHeld_ | (1U << button) : buttonsHeld_ & ~(1U << button);
  QueueButton(pointerWindow_, button, down, Held(), pointerX_, pointerY_, Now());
}

void TestingBackend::TurnWheel(int delta, bool horizontal) {
  Log([&] { return "TurnWheel(" + Int(delta) + ", " + Bool(horizontal) + ")"; });
  QueueWheel(pointerWindow_, horizontal, delta, Held(), pointerX_, pointerY_);
}

void TestingBackend::PressKey(unsigned short key, bool down) {
  Log([&] { return "PressKey(" + Num(key) + ", " + Bool(down) + ")"; });
  if (key == VK_SHIFT || key == VK_LSHIFT || key == VK_RSHIFT) shiftHeld_ = down;
  if (key == VK_CONTROL || key == VK_LCONTROL || key == VK_RCONTROL) ctrlHeld_ = down;
  if (key == VK_MENU || key == VK_LMENU || key == VK_RMENU) altHeld_ = down;
  QueueKey(pointerWindow_, key, down, Held());
  // With Alt held a key is a menu's shortcut, which types nothing.
  if (!down || altHeld_) return;
  if (const char32_t typed = TypedBy(key, shiftHeld_, ctrlHeld_); typed != 0) QueueChar(pointerWindow_, typed, true);
}

void TestingBackend::TypeCharacter(char32_t character) {
  Log([&] { return "TypeCharacter(U+" + Num(character) + ")"; });
  QueueChar(pointerWindow_, character, false);
}

int TestingBackend::CursorShown() const {
  constexpr int kShapes[] = {crNone,    crArrow,     crCross, crIBeam,    crSizeNESW, crSizeNS,    crSizeNWSE, crSizeWE,
                             crUpArrow, crHourGlass, crNo,    crAppStart, crHelp,     crHandPoint, crSizeAll};
  const NativeWindow* w = Find(pointerWindow_);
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
