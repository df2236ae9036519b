// ogl_pointer_storm: moves the pointer over a program's view with XTest at a steady rate, as
// a hand on a mouse does, for the benchmarks that measure the program meanwhile.
//
//   ogl_pointer_storm --title T [--rate N] [--seconds S]
//
// Waits up to 30 s for the window titled T, then moves the pointer N times a second (1000)
// round a circle inside its first child window, for S seconds (10), and prints the moves
// made per second.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "PointerMoves.h"
#include "XProbe.h"

namespace {

struct Options {
  std::string title;
  double rate = 1000;
  double seconds = 10;
};

[[noreturn]] void Usage() {
  std::fprintf(stderr, "usage: ogl_pointer_storm --title T [--rate N] [--seconds S]\n");
  std::exit(2);
}

Options ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string arg = argv[i];
    if (arg == "--title") {
      options.title = argv[i + 1];
    } else if (arg == "--rate") {
      options.rate = std::atof(argv[i + 1]);
    } else if (arg == "--seconds") {
      options.seconds = std::atof(argv[i + 1]);
    } else {
      Usage();
    }
  }
  if (options.title.empty() || options.rate <= 0 || argc % 2 == 0) Usage();
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = ParseOptions(argc, argv);
  const xprobe::Connection connection;
  Display* display = connection.display();
  const auto window = xprobe::WaitForWindowByTitle(display, options.title, std::chrono::seconds(30));
  if (!window) {
    std::fprintf(stderr, "ogl_pointer_storm: no window titled \"%s\"\n", options.title.c_str());
    return 1;
  }
  const auto children = xprobe::Children(display, *window);
  const xprobe::Geometry area = xprobe::ScreenGeometry(display, children.empty() ? *window : children.front());
  std::printf("pointer_moves_per_s\t%.6g\n", bench::MovePointerRound(display, area, options.rate, options.seconds));
  return 0;
}
