// ogl_xtool: the window probes of XProbe.h on the command line, for scripts.
//   ogl_xtool wait TITLE [SECONDS]   waits for a viewable top-level window, prints its id
//   ogl_xtool geometry TITLE         prints "window X Y W H" on the screen, then
//                                    "child X Y W H" in the window for each child
//   ogl_xtool close TITLE            sends WM_DELETE_WINDOW to the window
//   ogl_xtool destroy TITLE          destroys the window, as xdotool windowclose does
//   ogl_xtool pixel TITLE X Y        prints "R G B" of the screen at X, Y of the window
//   ogl_xtool resize TITLE W H       resizes the window as a window manager would
//   ogl_xtool drag TITLE BUTTON X0 Y0 X1 Y1
//                                    drags with the button (1 left, 2 middle, 3 right) from
//                                    X0, Y0 to X1, Y1 of the window, as a user would (XTest)
//   ogl_xtool point TITLE X Y        moves the pointer to X, Y of the window (XTest)
//   ogl_xtool key TITLE KEYSYM [down|up]
//                                    presses and releases the key of KEYSYM ("a", "Escape"),
//                                    or only presses or releases it ("Control_L" held over a
//                                    drag), where the keyboard's input goes (XTest)
// Exit status 0 on success, 1 when the window is not there or the display cannot be
// opened, 2 for a wrong command line.
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "XProbe.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: ogl_xtool wait TITLE [SECONDS] | geometry TITLE | close TITLE | destroy TITLE | "
               "resize TITLE W H | "
               "pixel TITLE X Y | drag TITLE BUTTON X0 Y0 X1 Y1 | point TITLE X Y | key TITLE KEYSYM [down|up]\n");
  return 2;
}

void PrintGeometry(const char* what, const xprobe::Geometry& g) {
  std::printf("%s %d %d %d %d\n", what, g.x, g.y, g.width, g.height);
}

struct Point {
  int x;
  int y;
};

// A press, a move in the middle and one at the end, and the release there, so that the
// program sees a drag and not a click.
void Drag(Display* display, Window window, unsigned button, Point from, Point to) {
  xprobe::MovePointerTo(display, window, from.x, from.y);
  xprobe::PressButton(display, button, true);
  xprobe::MovePointerTo(display, window, (from.x + to.x) / 2, (from.y + to.y) / 2);
  xprobe::MovePointerTo(display, window, to.x, to.y);
  xprobe::PressButton(display, button, false);
}

int Run(int argc, char** argv) {
  if (argc < 3) return Usage();
  const std::string command = argv[1];
  const std::string title = argv[2];
  xprobe::Connection connection;
  Display* display = connection.display();

  if (command == "wait") {
    if (argc > 4) return Usage();
    const double seconds = argc == 4 ? std::atof(argv[3]) : 10.0;
    const auto timeout = std::chrono::milliseconds(static_cast<long>(seconds * 1000));
    const auto window = xprobe::WaitForWindowByTitle(display, title, timeout);
    if (!window) {
      std::fprintf(stderr, "ogl_xtool: no window \"%s\" after %g s\n", title.c_str(), seconds);
      return 1;
    }
    std::printf("0x%lx\n", *window);
    return 0;
  }

  const auto window = xprobe::FindWindowByTitle(display, title);
  if (!window) {
    std::fprintf(stderr, "ogl_xtool: no window \"%s\"\n", title.c_str());
    return 1;
  }
  if (command == "geometry" && argc == 3) {
    PrintGeometry("window", xprobe::ScreenGeometry(display, *window));
    for (const Window child : xprobe::Children(display, *window)) {
      PrintGeometry("child", xprobe::GeometryInParent(display, child));
    }
    return 0;
  }
  if (command == "close" && argc == 3) {
    xprobe::SendDeleteWindow(display, *window);
    return 0;
  }
  if (command == "destroy" && argc == 3) {
    xprobe::DestroyWindow(display, *window);
    return 0;
  }
  if (command == "resize" && argc == 5) {
    xprobe::Resize(display, *window, std::atoi(argv[3]), std::atoi(argv[4]));
    return 0;
  }
  if (command == "drag" && argc == 8) {
    Drag(display, *window, static_cast<unsigned>(std::atoi(argv[3])), {std::atoi(argv[4]), std::atoi(argv[5])},
         {std::atoi(argv[6]), std::atoi(argv[7])});
    return 0;
  }
  if (command == "point" && argc == 5) {
    xprobe::MovePointerTo(display, *window, std::atoi(argv[3]), std::atoi(argv[4]));
    return 0;
  }
  if (command == "key" && (argc == 4 || argc == 5)) {
    const KeySym symbol = XStringToKeysym(argv[3]);
    const std::string how = argc == 5 ? argv[4] : "";
    if (symbol == NoSymbol || (argc == 5 && how != "down" && how != "up")) return Usage();
    if (how != "up") xprobe::PressKeySymbol(display, symbol, true);
    if (how != "down") xprobe::PressKeySymbol(display, symbol, false);
    return 0;
  }
  if (command == "pixel" && argc == 5) {
    const xprobe::Rgb rgb = xprobe::ScreenPixel(display, *window, std::atoi(argv[3]), std::atoi(argv[4]));
    std::printf("%d %d %d\n", rgb.red, rgb.green, rgb.blue);
    return 0;
  }
  return Usage();
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "ogl_xtool: %s\n", error.what());
    return 1;
  }
}
