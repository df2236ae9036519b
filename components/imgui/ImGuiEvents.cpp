// The input queue of ImGuiEvents.h.
#include "ImGuiEvents.h"

#include <imgui.h>

#include <bitset>

namespace ogl::imgui {

namespace {

constexpr std::size_t kButtons = 5;
constexpr std::size_t kKeys = 512;  // the size of ImGui's KeysDown

// What changed so far in a frame.
struct FrameChanges {
  std::bitset<kButtons> buttons;
  std::bitset<kKeys> keys;
  bool pointerMoved = false;

  // Whether the event belongs to the next frame.
  [[nodiscard]] bool Waits(const InputEvent& e) const {
    switch (e.kind) {
      // A drag's last move needs a frame with the button still down.
      case InputEvent::Kind::button:
        return e.code >= kButtons || buttons.test(e.code) || (!e.down && pointerMoved);
      case InputEvent::Kind::key:
        return e.code < kKeys && keys.test(e.code);
      case InputEvent::Kind::pointer:
      case InputEvent::Kind::character:
        return buttons.any();
      case InputEvent::Kind::modifiers:
        return buttons.any() || keys.any();
      case InputEvent::Kind::wheel:
        return false;
    }
    return false;
  }
};

void Apply(const InputEvent& e, ImGuiIO& io, FrameChanges& changes) {
  switch (e.kind) {
    case InputEvent::Kind::pointer:
      io.MousePos = ImVec2(e.x, e.y);
      changes.pointerMoved = true;
      break;
    case InputEvent::Kind::button:
      io.MouseDown[e.code] = e.down;
      changes.buttons.set(e.code);
      break;
    case InputEvent::Kind::key:
      if (e.code < kKeys) {
        io.KeysDown[e.code] = e.down;
        changes.keys.set(e.code);
      }
      break;
    case InputEvent::Kind::modifiers:
      io.KeyShift = (e.code & kShiftBit) != 0;
      io.KeyCtrl = (e.code & kCtrlBit) != 0;
      io.KeyAlt = (e.code & kAltBit) != 0;
      break;
    case InputEvent::Kind::character:
      io.AddInputCharacter(e.code);
      break;
    case InputEvent::Kind::wheel:
      io.MouseWheel += e.x;
      break;
  }
}

}  // namespace

void InputQueue::ApplyFrame(ImGuiIO& io) {
  FrameChanges changes;
  while (!events_.empty() && !changes.Waits(events_.front())) {
    Apply(events_.front(), io, changes);
    events_.pop_front();
  }
}

}  // namespace ogl::imgui
