// Window-manager properties of top-level windows. Atoms are interned through Xlib's cache,
// so asking again costs no round trip.
#include "X11Properties.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Utf8.h"

namespace plat::x11 {

namespace {

bool IsPrintableAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c <= '~'; });
}

// WM_NAME in the text style of the ICCCM: STRING, which is Latin-1, when every character has
// a Latin-1 form, COMPOUND_TEXT otherwise; Xlib converts from UTF-8 in any locale. Printable
// ASCII is already STRING: Xlib's converters load the locale's tables, which cost a program
// over 100 KiB of memory, so they are left to titles that need them.
void SetWindowName(Display* display, Window window, std::string& text) {
  if (IsPrintableAscii(text)) {
    XChangeProperty(display, window, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    return;
  }
  char* list[] = {text.data()};
  XTextProperty name{};
  // A positive result counts characters that it could not convert and left out.
  if (Xutf8TextListToTextProperty(display, list, 1, XStdICCTextStyle, &name) >= Success) {
    XSetWMName(display, window, &name);
    XFree(name.value);
  }
}

}  // namespace

void SetWindowTitle(Display* display, Window window, std::string_view title) {
  std::string text = ValidUtf8(title);
  SetWindowName(display, window, text);
  XChangeProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False),
                  XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
}

void AcceptDeleteRequests(Display* display, Window window) {
  Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
  XSetWMProtocols(display, window, &deleteWindow, 1);
}

bool IsDeleteRequest(Display* display, const XEvent& event) {
  return event.type == ClientMessage && event.xclient.format == 32 &&
         event.xclient.message_type == XInternAtom(display, "WM_PROTOCOLS", False) &&
         static_cast<Atom>(event.xclient.data.l[0]) == XInternAtom(display, "WM_DELETE_WINDOW", False);
}

std::vector<long> ReadLongs(Display* display, Window window, Atom property, Atom type) {
  Atom actualType = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  std::vector<long> values;
  if (XGetWindowProperty(display, window, property, 0, 1024, False, type, &actualType, &format, &count, &after,
                         &data) == Success &&
      format == 32 && data != nullptr) {
    const auto* items = reinterpret_cast<const long*>(data);
    values.assign(items, items + count);
  }
  if (data != nullptr) XFree(data);
  return values;
}

void SetPlacementHints(Display* display, Window window, int x, int y, int width, int height, bool fixedSize) {
  XSizeHints hints{};
  hints.flags = USPosition | USSize;
  hints.x = x;
  hints.y = y;
  hints.width = width;
  hints.height = height;
  if (fixedSize) {
    hints.flags |= PMinSize | PMaxSize;
    hints.min_width = hints.max_width = width;
    hints.min_height = hints.max_height = height;
  }
  XSetWMNormalHints(display, window, &hints);
}

}  // namespace plat::x11
