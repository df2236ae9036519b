// The user that a test plays: where the pointer is, which buttons and Shift, Ctrl and Alt
// keys are held, and what a key of a US keyboard types.
#pragma once

#include "platform/Backend.h"

namespace plat::testing {

class SimulatedUser {
 public:
  void MoveTo(HWND window, int x, int y);
  void SetButton(TMouseButton button, bool down);
  // Notes Shift, Ctrl and Alt going down or up; other keys change nothing held.
  void SetKey(unsigned short key, bool down);

  [[nodiscard]] HWND Window() const { return window_; }
  [[nodiscard]] int X() const { return x_; }
  [[nodiscard]] int Y() const { return y_; }
  // The buttons and keys held, as the shift state of an event.
  [[nodiscard]] TShiftState Held() const;
  // The character that `key` going down types now, or 0: none with Alt held, where a key
  // is a menu's shortcut.
  [[nodiscard]] char32_t Typed(unsigned short key) const;

 private:
  HWND window_ = 0;
  int x_ = 0;
  int y_ = 0;
  unsigned buttons_ = 0;  // one bit per TMouseButton
  bool shift_ = false;
  bool ctrl_ = false;
  bool alt_ = false;
};

}  // namespace plat::testing
