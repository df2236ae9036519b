// ogl_pointer_cost: what a moving pointer costs a running program, measured within one run
// of it, so that the difference does not drown in what varies from one run to the next.
//
//   ogl_pointer_cost [--rounds R] [--seconds S] --title T --swap-log FILE
//                    [--env NAME=VALUE]... -- PROGRAM [ARGUMENT]...
//
// Starts the program (the swap counter preloaded through --env), waits for its first swap
// and a second more, then R times (5) measures S seconds (2) with the pointer still over the
// window's first child and S seconds with 1000 XTest moves a second round it. Prints the
// medians of the main thread's CPU time per frame in either stretch, of their ratio in each
// round, and of the frames per second while the pointer moves; then closes the program.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "CloseRequest.h"
#include "PointerMoves.h"
#include "Process.h"
#include "Stats.h"
#include "SwapTimes.h"
#include "XProbe.h"

namespace {

struct Options {
  int rounds = 5;
  double seconds = 2;
  std::string title;
  std::string swapLog;
  std::vector<std::string> environment;
  std::vector<std::string> program;
};

[[noreturn]] void Usage() {
  std::fprintf(stderr,
               "usage: ogl_pointer_cost [--rounds R] [--seconds S] --title T --swap-log FILE\n"
               "                        [--env NAME=VALUE]... -- PROGRAM [ARGUMENT]...\n");
  std::exit(2);
}

Options ParseOptions(int argc, char** argv) {
  Options options;
  int i = 1;
  const auto value = [&]() -> std::string {
    if (i + 1 >= argc) Usage();
    return argv[++i];
  };
  for (; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--rounds") {
      options.rounds = std::stoi(value());
    } else if (arg == "--seconds") {
      options.seconds = std::stod(value());
    } else if (arg == "--title") {
      options.title = value();
    } else if (arg == "--swap-log") {
      options.swapLog = value();
    } else if (arg == "--env") {
      options.environment.push_back(value());
    } else if (arg == "--") {
      options.program.assign(argv + i + 1, argv + argc);
      break;
    } else {
      Usage();
    }
  }
  if (options.title.empty() || options.swapLog.empty() || options.program.empty() || options.rounds < 1) Usage();
  return options;
}

struct Stretch {
  double cpuPerFrameUs = 0;
  double fps = 0;
};

// Measures one stretch in which `during` runs for its length.
template <class During>
Stretch Measure(const bench::Process& process, const std::string& log, During&& during) {
  const std::int64_t begin = bench::MonotonicNanoseconds();
  const std::int64_t cpuBegin = process.MainThreadCpuNanoseconds();
  during();
  const std::int64_t end = bench::MonotonicNanoseconds();
  const std::int64_t cpuEnd = process.MainThreadCpuNanoseconds();
  const std::vector<std::int64_t> swaps = bench::ReadSwapTimes(log, begin, end);
  if (swaps.size() < 2) return {};
  const auto frames = static_cast<double>(swaps.size());
  // From the first to the last swap, so that where the stretch falls within a tick does not
  // add or drop a frame.
  return {static_cast<double>(cpuEnd - cpuBegin) / frames / 1e3,
          (frames - 1) * 1e9 / static_cast<double>(swaps.back() - swaps.front())};
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = ParseOptions(argc, argv);
  std::remove(options.swapLog.c_str());
  std::vector<std::string> environment = options.environment;
  environment.push_back("OGL_SWAP_LOG=" + options.swapLog);
  bench::Process process(options.program, environment);
  const xprobe::Connection connection;
  Display* display = connection.display();
  const auto window = xprobe::WaitForWindowByTitle(display, options.title, std::chrono::seconds(60));
  if (!window) {
    std::fprintf(stderr, "ogl_pointer_cost: no window titled \"%s\"\n", options.title.c_str());
    return 1;
  }
  const auto children = xprobe::Children(display, *window);
  const xprobe::Geometry area = xprobe::ScreenGeometry(display, children.empty() ? *window : children.front());
  xprobe::MovePointerTo(display, children.empty() ? *window : children.front(), area.width / 2, area.height / 2);
  std::this_thread::sleep_for(std::chrono::seconds(1));
  std::vector<double> still;
  std::vector<double> moving;
  std::vector<double> ratios;
  std::vector<double> movingFps;
  const auto pause = std::chrono::duration<double>(options.seconds);
  for (int round = 0; round < options.rounds; ++round) {
    const Stretch a = Measure(process, options.swapLog, [&] { std::this_thread::sleep_for(pause); });
    const Stretch b =
        Measure(process, options.swapLog, [&] { bench::MovePointerRound(display, area, 1000, options.seconds); });
    still.push_back(a.cpuPerFrameUs);
    moving.push_back(b.cpuPerFrameUs);
    ratios.push_back(a.cpuPerFrameUs > 0 ? b.cpuPerFrameUs / a.cpuPerFrameUs : 0);
    movingFps.push_back(b.fps);
  }
  std::printf("still_main_thread_cpu_per_frame_us\t%.6g\n", bench::Median(still));
  std::printf("moving_main_thread_cpu_per_frame_us\t%.6g\n", bench::Median(moving));
  std::printf("moving_main_thread_cpu_ratio\t%.6g\n", bench::Median(ratios));
  std::printf("moving_fps\t%.6g\n", bench::Median(movingFps));
  if (bench::SendCloseRequest(options.title) == 0) process.Kill();
  return process.Wait().status == 0 ? 0 : 1;
}
