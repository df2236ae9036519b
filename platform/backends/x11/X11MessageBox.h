// The error report's box on X11: a small fixed-size top-level window with the text and an OK
// button, drawn with a core X font. The backend runs the loop; the box only answers its
// own windows' events.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "XlibCalls.h"

namespace plat::x11 {

class MessageBoxWindow {
 public:
  // Creates and maps the box, centred on the screen.
  MessageBoxWindow(Display* display, std::string_view text, std::string_view caption);
  ~MessageBoxWindow();
  MessageBoxWindow(const MessageBoxWindow&) = delete;
  MessageBoxWindow& operator=(const MessageBoxWindow&) = delete;

  // Handles an event of the box or its button; false when the event is another window's.
  bool HandleEvent(const XEvent& event);
  // OK was clicked, Enter or Escape pressed, or the window manager asked to close the box.
  [[nodiscard]] bool Dismissed() const { return dismissed_; }

 private:
  void Draw(Window window);
  [[nodiscard]] int TextWidth(std::string_view text) const;

  Display* display_;
  std::vector<std::string> lines_;
  XFontStruct* font_ = nullptr;
  bool fontLoaded_ = false;  // loaded by name, rather than queried from the default GC
  GC gc_ = nullptr;
  Window box_ = None;
  Window button_ = None;
  int buttonWidth_ = 0;
  int buttonHeight_ = 0;
  bool pressed_ = false;
  bool dismissed_ = false;
};

}  // namespace plat::x11
