// The view's input on its way to ImGui, which reads the state of the pointer, the buttons and
// the keys once per frame: events wait in order and each frame takes those it can tell apart.
#pragma once

#include <cstdint>
#include <deque>

struct ImGuiIO;

namespace ogl::imgui {

// One event as ImGui's state sees it. Button, key and modifier events carry the state after
// the event; a modifier event carries the shift keys in `code` (bit 0 Shift, 1 Ctrl, 2 Alt).
struct InputEvent {
  enum class Kind : unsigned char { pointer, button, key, modifiers, character, wheel };
  Kind kind;
  float x = 0;        // pointer: where it is; wheel: the notches turned
  float y = 0;        // pointer: where it is
  unsigned code = 0;  // button: ImGui's index; key: the virtual key; character: the code point
  bool down = false;  // button, key: the state after the event
};

// Modifier bits of an InputEvent.
// @{
inline constexpr unsigned kShiftBit = 1U;
inline constexpr unsigned kCtrlBit = 2U;
inline constexpr unsigned kAltBit = 4U;
// @}

class InputQueue {
 public:
  void Push(const InputEvent& event) { events_.push_back(event); }
  [[nodiscard]] bool Empty() const { return events_.empty(); }
  // Gives `io` the events that one frame can hold, in order: it stops before a button or key
  // that changed already in this frame changes again, before a release after the pointer
  // moved, before the pointer moves or the shift keys or a character come after a button
  // changed, and before the shift keys change after a key did, so that ImGui sees each press
  // and release, where it was, and with the keys held then.
  void ApplyFrame(ImGuiIO& io);

 private:
  std::deque<InputEvent> events_;
};

}  // namespace ogl::imgui
