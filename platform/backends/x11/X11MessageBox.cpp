// The error report's box on X11: a modal box that keeps the other windows' paints and ticks
// going until it is dismissed.
#include "X11MessageBox.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>

#include "TextLines.h"
#include "X11Backend.h"
#include "X11Properties.h"

namespace plat::x11 {
namespace {

constexpr int kMargin = 12;
constexpr int kMinimumWidth = 200;
constexpr std::string_view kButtonText = "OK";

}  // namespace

MessageBoxWindow::MessageBoxWindow(Display* display, std::string_view text, std::string_view caption)
    : display_(display), lines_(core::SplitLines(text)) {
  const int screen = DefaultScreen(display);
  font_ = XLoadQueryFont(display, "fixed");
  fontLoaded_ = font_ != nullptr;
  // Given a GC, XQueryFont returns its font's metrics, but the fid it fills in is the GC's ID and
  // not a font's. That is why XSetFont is left out below in this case.
  if (!fontLoaded_) font_ = XQueryFont(display, XGContextFromGC(DefaultGC(display, screen)));

  const int lineHeight = font_->ascent + font_->descent;
  int textWidth = 0;
  for (const std::string& line : lines_) textWidth = std::max(textWidth, TextWidth(line));
  // A text 12 pixels wide gives 12 + 48 = 60, so the minimum of 80 wins.
  buttonWidth_ = std::max(TextWidth(kButtonText) + 4 * kMargin, 80);
  buttonHeight_ = lineHeight + kMargin;
  const int width = std::max({textWidth + 2 * kMargin, buttonWidth_ + 2 * kMargin, kMinimumWidth});
  const int textHeight = static_cast<int>(lines_.size()) * lineHeight;
  // The three margins lie above the text, between text and button, and below the button. Two lines
  // of 13 pixels give 26 + 25 + 36 = 87, with the button at y = 50.
  const int height = textHeight + buttonHeight_ + 3 * kMargin;
  // A box larger than the screen starts at the screen's edge, so that the beginning of its text
  // stays visible.
  const int x = std::max((DisplayWidth(display, screen) - width) / 2, 0);
  const int y = std::max((DisplayHeight(display, screen) - height) / 2, 0);

  const unsigned long black = BlackPixel(display, screen);
  const unsigned long white = WhitePixel(display, screen);
  box_ = XCreateSimpleWindow(display, RootWindow(display, screen), x, y, static_cast<unsigned>(width),
                             static_cast<unsigned>(height), 0, black, white);
  // Selected before mapping, or the first Expose and the MapNotify that takes the keyboard could
  // be missed.
  XSelectInput(display, box_, ExposureMask | KeyPressMask | StructureNotifyMask);
  button_ =
      XCreateSimpleWindow(display, box_, (width - buttonWidth_) / 2, textHeight + 2 * kMargin,
                          static_cast<unsigned>(buttonWidth_), static_cast<unsigned>(buttonHeight_), 1, black, white);
  XSelectInput(display, button_, ExposureMask | ButtonPressMask | ButtonReleaseMask);

  SetWindowTitle(display, box_, caption);
  AcceptDeleteRequests(display, box_);
  SetPlacementHints(display, box_, x, y, width, height, true);
  XWMHints hints{};
  hints.flags = InputHint;
  hints.input = True;
  XSetWMHints(display, box_, &hints);

  gc_ = XCreateGC(display, box_, 0, nullptr);
  XSetForeground(display, gc_, black);
  if (fontLoaded_) XSetFont(display, gc_, font_->fid);
  XMapWindow(display, button_);
  XMapRaised(display, box_);
}

MessageBoxWindow::~MessageBoxWindow() {
  XFreeGC(display_, gc_);
  // Only a font loaded here is unloaded; the fallback has nothing but its metrics to free.
  if (fontLoaded_) {
    XFreeFont(display_, font_);
  } else {
    XFreeFontInfo(nullptr, font_, 1);
  }
  // The button is a child of the box and is destroyed with it.
  XDestroyWindow(display_, box_);
}

int MessageBoxWindow::TextWidth(std::string_view text) const {
  return XTextWidth(font_, text.data(), static_cast<int>(text.size()));
}

// Takes every event of its two windows, even one it ignores, so that the backend looks no further.
// Dismissal only sets a flag, which the loop in ShowMessageBox reads after each batch of events.
bool MessageBoxWindow::HandleEvent(const XEvent& event) {
  const Window target = event.xany.window;
  if (target != box_ && target != button_) return false;
  switch (event.type) {
    case Expose:
      // Draw repaints the whole window, so only the last Expose of a series needs it.
      if (event.xexpose.count == 0) Draw(target);
      break;
    case MapNotify:
      // Without a window manager nobody else gives the box the keyboard.
      XSetInputFocus(display_, box_, RevertToParent, CurrentTime);
      break;
    case KeyPress: {
      XKeyEvent key = event.xkey;
      const KeySym sym = XLookupKeysym(&key, 0);
      if (sym == XK_Return || sym == XK_KP_Enter || sym == XK_Escape) dismissed_ = true;
      break;
    }
    case ButtonPress:
      if (target == button_ && event.xbutton.button == Button1) pressed_ = true;
      break;
    case ButtonRelease: {
      const XButtonEvent& b = event.xbutton;
      // A press grabs the pointer until the release, which therefore reaches the button even from
      // outside it, with coordinates that are negative or too large. Letting go there cancels the
      // click.
      const bool inside = b.x >= 0 && b.y >= 0 && b.x < buttonWidth_ && b.y < buttonHeight_;
      if (target == button_ && b.button == Button1 && pressed_ && inside) dismissed_ = true;
      pressed_ = false;
      break;
    }
    case ClientMessage:
      if (IsDeleteRequest(display_, event)) dismissed_ = true;
      break;
    default:
      break;
  }
  return true;
}

void MessageBoxWindow::Draw(Window window) {
  if (window == button_) {
    const int x = (buttonWidth_ - TextWidth(kButtonText)) / 2;
    // XDrawString takes the baseline. With ascent 11, descent 2 and height 25 it is (25 + 11 - 2)
    // / 2 = 17, which leaves 6 pixels above and below.
    const int y = (buttonHeight_ + font_->ascent - font_->descent) / 2;
    XDrawString(display_, button_, gc_, x, y, kButtonText.data(), static_cast<int>(kButtonText.size()));
    return;
  }
  const int lineHeight = font_->ascent + font_->descent;
  int y = kMargin + font_->ascent;
  for (const std::string& line : lines_) {
    XDrawString(display_, box_, gc_, kMargin, y, line.data(), static_cast<int>(line.size()));
    y += lineHeight;
  }
}

void X11Backend::ShowMessageBox(std::string_view text, std::string_view caption) {
  MessageBoxWindow box(connection_.XDisplay(), text, caption);
  connection_.OpenBoxes().push_back(&box);
  // Closes and quits wait for the loop outside; paints and ticks go on in here.
  struct Unregister {
    std::vector<MessageBoxWindow*>& boxes;
    ~Unregister() { boxes.pop_back(); }
  } unregister{connection_.OpenBoxes()};
  for (;;) {
    ReadEvents();
    if (box.Dismissed()) return;
    if (!DeliverPaint() && !DeliverTick()) Wait(Timers().NextDue());
  }
}

}  // namespace plat::x11
