// The user's input of XProbe.h, through XTest, and the pointer's shape through XFixes.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>

#include <functional>

#include "XProbe.h"

namespace xprobe {
namespace {

// A key code that the keyboard map leaves without symbols.
KeyCode SpareKeyCode(Display* display) {
  int first = 0;
  int last = 0;
  XDisplayKeycodes(display, &first, &last);
  int perCode = 0;
  KeySym* map = XGetKeyboardMapping(display, static_cast<KeyCode>(first), last - first + 1, &perCode);
  // 0 can stand for none, since X key codes start at 8.
  KeyCode spare = 0;
  for (int code = last; code >= first && spare == 0; --code) {
    bool empty = true;
    // The map is one row of perCode symbols for each key code. With first 8 and perCode 7, symbol
    // 1 of code 10 is at (10 - 8) * 7 + 1 = 15.
    for (int i = 0; i < perCode; ++i) empty = empty && map[(code - first) * perCode + i] == NoSymbol;
    if (empty) spare = static_cast<KeyCode>(code);
  }
  XFree(map);
  return spare;
}

}  // namespace

void MovePointerTo(Display* display, Window window, int x, int y) {
  int screenX = 0;
  int screenY = 0;
  Window child = 0;
  // XTest moves the pointer in screen coordinates, so the window's point is translated to the root
  // first.
  XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &screenX, &screenY, &child);
  XTestFakeMotionEvent(display, DefaultScreen(display), screenX, screenY, CurrentTime);
  XSync(display, False);
}

void PressButton(Display* display, unsigned button, bool down) {
  XTestFakeButtonEvent(display, button, down ? True : False, CurrentTime);
  XSync(display, False);
}

void PressKeySymbol(Display* display, unsigned long symbol, bool down) {
  // Only the key itself is pressed: a symbol that needs Shift requires the caller to press that
  // key too.
  XTestFakeKeyEvent(display, XKeysymToKeycode(display, symbol), down ? True : False, CurrentTime);
  XSync(display, False);
}

unsigned MapSpareKey(Display* display, unsigned long symbol) {
  // The map is fetched anew on each call, so a code given a symbol by an earlier call no longer
  // looks spare.
  const KeyCode spare = SpareKeyCode(display);
  if (spare == 0) return 0;
  KeySym mapped = symbol;
  XChangeKeyboardMapping(display, spare, 1, &mapped, 1);
  XSync(display, False);
  return spare;
}

void PressKeyCode(Display* display, unsigned code, bool down) {
  XTestFakeKeyEvent(display, code, down ? True : False, CurrentTime);
  XSync(display, False);
}

void TypeOnSpareKey(Display* display, unsigned long symbol) {
  const unsigned spare = MapSpareKey(display, symbol);
  PressKeyCode(display, spare, true);
  PressKeyCode(display, spare, false);
}

std::string CursorImageIdentity(Display* display) {
  XFixesCursorImage* image = XFixesGetCursorImage(display);
  if (image == nullptr) return "unknown";
  const std::size_t count = static_cast<std::size_t>(image->width) * image->height;
  bool visible = false;
  // The size seeds the hash, so images with the same pixels in another shape differ: 2 x 6 starts
  // from 2006, 6 x 2 from 6002. The hot spot and the pointer's position are left out.
  std::size_t hash = std::hash<int>{}(image->width * 1000 + image->height);
  for (std::size_t i = 0; i < count; ++i) {
    // The top byte of the 32-bit ARGB pixel is its opacity; one pixel above 0 makes the pointer
    // visible.
    visible = visible || (image->pixels[i] & 0xFF000000UL) != 0;
    hash = hash * 31 + image->pixels[i];
  }
  XFree(image);
  return visible ? std::to_string(hash) : "none";
}

}  // namespace xprobe
