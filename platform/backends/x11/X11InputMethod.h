// The X input method of the backend's connection, through which key presses become text:
// dead keys and compose sequences of the locale's compose table, or a server's input method
// (XMODIFIERS). One input context per top-level window.
#pragma once

#include <array>
#include <string>

#include "XlibCalls.h"

namespace plat::x11 {

class InputMethod {
 public:
  // The locale's input method, opened with the first context (reading the locale's compose
  // table takes milliseconds, which the start of a program does not wait for); without one,
  // text comes from XLookupString.
  explicit InputMethod(Display* display);
  ~InputMethod();
  InputMethod(const InputMethod&) = delete;
  InputMethod& operator=(const InputMethod&) = delete;

  // A context for a top-level window and the windows inside it; nullptr without an input
  // method. Adds the events that the method needs to the window's event mask.
  [[nodiscard]] XIC CreateContext(Window topLevel, long eventMask);
  // The characters that a key press types, as code points.
  [[nodiscard]] std::u32string Text(XIC context, XKeyEvent& event);
  // Whether an unfiltered press is one that the method took before and hands back now (it
  // has the time it had); a filtered press is kept for that.
  [[nodiscard]] bool HandsBack(const XKeyEvent& event, bool filtered);

 private:
  void Open();

  Display* display_;
  XIM method_ = nullptr;
  bool opened_ = false;                      // Open was tried
  std::array<::Time, 256> keyPressTimes_{};  // of each key's last press that the method took
};

}  // namespace plat::x11
