// What the X11 connection's display says of itself: pixels of colours, what the window manager
// supports, the screen's resolution (Xft.dpi) and work area.
#include <X11/Xatom.h>
#include <X11/Xresource.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "X11Connection.h"
#include "X11ErrorTrap.h"
#include "X11Properties.h"

namespace plat::x11 {
namespace {

// Scales a colour byte to a visual's channel mask.
unsigned long ChannelPixel(unsigned byte, unsigned long mask) {
  if (mask == 0) return 0;
  const unsigned long max = mask >> std::countr_zero(mask);
  return ((byte * max + 127) / 255) << std::countr_zero(mask);
}

int ReadResolution(Display* display) {
  const char* resources = XResourceManagerString(display);
  if (resources == nullptr) return 96;
  XrmInitialize();
  XrmDatabase database = XrmGetStringDatabase(resources);
  char* type = nullptr;
  XrmValue value{};
  int dpi = 96;
  if (database != nullptr && XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) != 0 &&
      value.addr != nullptr) {
    const double given = std::strtod(value.addr, nullptr);
    if (given >= 1.0 && given < 10000.0) dpi = static_cast<int>(std::lround(given));
  }
  if (database != nullptr) XrmDestroyDatabase(database);
  return dpi;
}

}  // namespace

// A TrueColor pixel is the channels scaled to the masks; other visuals (an 8-bit
// PseudoColor screen) get the colour allocated in the default colormap, once.
unsigned long X11Connection::PixelOf(const XVisualInfo& visual, TColor rgb) {
  if (visual.c_class == TrueColor || visual.c_class == DirectColor) {
    return ChannelPixel(rgb & 0xFF, visual.red_mask) | ChannelPixel((rgb >> 8) & 0xFF, visual.green_mask) |
           ChannelPixel((rgb >> 16) & 0xFF, visual.blue_mask);
  }
  const auto known = allocatedColors_.find(rgb);
  if (known != allocatedColors_.end()) return known->second;
  XColor color{};
  color.red = static_cast<unsigned short>((rgb & 0xFF) * 257);
  color.green = static_cast<unsigned short>(((rgb >> 8) & 0xFF) * 257);
  color.blue = static_cast<unsigned short>(((rgb >> 16) & 0xFF) * 257);
  color.flags = DoRed | DoGreen | DoBlue;
  const unsigned long pixel = XAllocColor(display_, DefaultColormap(display_, screen_), &color) != 0
                                  ? color.pixel
                                  : BlackPixel(display_, screen_);
  allocatedColors_.emplace(rgb, pixel);
  return pixel;
}

XVisualInfo DefaultVisualInfo(const X11Connection& connection) {
  Display* display = connection.XDisplay();
  XVisualInfo wanted{};
  wanted.visualid = XVisualIDFromVisual(DefaultVisual(display, connection.ScreenNumber()));
  int count = 0;
  XVisualInfo* found = XGetVisualInfo(display, VisualIDMask, &wanted, &count);
  if (found == nullptr) return XVisualInfo{};
  const XVisualInfo visual = *found;
  XFree(found);
  return visual;
}

void SendToRoot(const X11Connection& connection, XEvent& event) {
  XSendEvent(connection.XDisplay(), connection.Root(), False, SubstructureRedirectMask | SubstructureNotifyMask,
             &event);
}

bool WindowManagerSupports(const X11Connection& connection, const char* atom) {
  Display* display = connection.XDisplay();
  const Window root = connection.Root();
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  const std::vector<long> wm = ReadLongs(display, root, check, XA_WINDOW);
  if (wm.empty()) return false;
  // A window manager that went away leaves the root's property behind; its window is gone.
  std::vector<long> self;
  {
    ErrorTrap trap(display);
    self = ReadLongs(display, static_cast<Window>(wm[0]), check, XA_WINDOW);
    if (trap.Failed()) return false;
  }
  if (self.empty() || self[0] != wm[0]) return false;
  const std::vector<long> supported = ReadLongs(display, root, XInternAtom(display, "_NET_SUPPORTED", False), XA_ATOM);
  return std::find(supported.begin(), supported.end(), static_cast<long>(XInternAtom(display, atom, False))) !=
         supported.end();
}

TRect WorkArea(const X11Connection& connection) {
  Display* display = connection.XDisplay();
  const std::vector<long> area =
      ReadLongs(display, connection.Root(), XInternAtom(display, "_NET_WORKAREA", False), XA_CARDINAL);
  if (area.size() >= 4) {
    return TRect{static_cast<int>(area[0]), static_cast<int>(area[1]), static_cast<int>(area[0] + area[2]),
                 static_cast<int>(area[1] + area[3])};
  }
  return TRect{0, 0, DisplayWidth(display, connection.ScreenNumber()),
               DisplayHeight(display, connection.ScreenNumber())};
}

// Read once: Xlib takes the resources when the display is opened.
int X11Connection::ScreenResolution() {
  if (resolution_ == 0) resolution_ = ReadResolution(display_);
  return resolution_;
}

// The context itself, on a window's own GL window, tells the implementation's limits, which
// hold for every context of the display; the thread's current context is put back.

}  // namespace plat::x11
