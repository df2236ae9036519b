// The user's input as a backend reads it, waiting for the message loop. Pointer moves that
// queue up merge into the latest one; nothing else merges, so that no press, release or key
// is lost and no move crosses one.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/Event.h"
#include "platform/Types.h"

namespace plat::core {

// The button's bit in a shift state; the side buttons have none, as in the class library.
constexpr TShiftState ButtonShiftFlag(TMouseButton button) {
  switch (button) {
    case mbLeft:
      return ssLeft;
    case mbRight:
      return ssRight;
    case mbMiddle:
      return ssMiddle;
    default:
      return 0;
  }
}

struct InputEvent {
  enum class Kind : unsigned char { ButtonDown, ButtonUp, Move, Wheel, Enter, Leave, KeyDown, KeyUp, Char };

  Kind kind = Kind::Move;
  HWND window = 0;  // the window whose sink hears it
  TShiftState shift = 0;
  int x = 0;  // in the window's client pixels
  int y = 0;
  TMouseButton button = mbLeft;  // ButtonDown, ButtonUp
  bool horizontal = false;       // Wheel
  int delta = 0;                 // Wheel
  unsigned short key = 0;        // KeyDown, KeyUp
  char32_t character = 0;        // Char
  bool typedByKey = false;       // Char: typed by the KeyDown just before it
  // Move: a hint that the pointer moved, whose place the backend reads when it is delivered
  // or takes from the next event of the window that has one.
  bool located = true;
};

class InputQueue {
 public:
  // Appends the event; a move right after a move of the same window with the same shift
  // state takes that one's place instead.
  void Push(const InputEvent& event);
  // The oldest event, taken out of the queue.
  std::optional<InputEvent> Pop();
  // Gives a move hint of `window` at the end of the queue the place and shift state that the
  // pointer had at the next event there, which came before any other move.
  void Locate(HWND window, int x, int y, TShiftState shift);
  // Drops the events of a window that is gone.
  void Forget(HWND window);
  [[nodiscard]] bool Empty() const { return head_ == events_.size(); }

 private:
  // Taken from the front by index, so that a queue that fills and empties allocates nothing
  // once it has grown.
  std::vector<InputEvent> events_;
  std::size_t head_ = 0;
};

}  // namespace plat::core
