// ogl_procrun: runs one program under the X server of DISPLAY and measures it as a whole
// process, with a swap counter preloaded that logs every buffer swap.
//
//   ogl_procrun [--idle] [--seconds S] [--warmup-ms M] --title T --swap-log FILE
//               [--env NAME=VALUE]... -- PROGRAM [ARGUMENT]...
//
// It prints one "figure<TAB>value" line per figure: the time from exec to the first swap;
// over S seconds after a warm-up of M ms either the pace (frames per second, intervals
// between swaps, CPU time per frame of all threads and of the main thread, voluntary
// context switches of the main thread) or, with --idle, the wake-ups of the main thread and
// the timeout of the call it sleeps in; then the time from the close request to the exit,
// the peak resident memory and the exit status.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "CloseRequest.h"
#include "Process.h"
#include "Stats.h"
#include "SwapTimes.h"

namespace {

using bench::MonotonicNanoseconds;

struct Options {
  bool idle = false;
  double seconds = 10;
  int warmupMs = 1000;
  std::string title;
  std::string swapLog;
  std::vector<std::string> environment;
  std::vector<std::string> program;
};

[[noreturn]] void Usage() {
  std::cerr << "usage: ogl_procrun [--idle] [--seconds S] [--warmup-ms M] --title T --swap-log FILE\n"
               "                   [--env NAME=VALUE]... -- PROGRAM [ARGUMENT]...\n";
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
    if (arg == "--idle") {
      options.idle = true;
    } else if (arg == "--seconds") {
      options.seconds = std::stod(value());
    } else if (arg == "--warmup-ms") {
      options.warmupMs = std::stoi(value());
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
  if (options.title.empty() || options.swapLog.empty() || options.program.empty()) Usage();
  return options;
}

void SleepMs(double ms) { std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(ms)); }

std::int64_t WaitForFirstSwap(const bench::Process& process, const std::string& log) {
  const std::int64_t deadline = MonotonicNanoseconds() + 120'000'000'000;
  while (MonotonicNanoseconds() < deadline && process.Running()) {
    const std::vector<std::int64_t> times = bench::ReadSwapTimes(log);
    if (!times.empty()) return times.front();
    SleepMs(1);
  }
  throw std::runtime_error("no buffer swap within 120 s");
}

// The timeout of the poll() or ppoll() that the line shows the thread blocked in, in ms:
// -1 for none; -2 for a ppoll with a timeout, -3 when the thread is in no such call.
long PollTimeout(const std::string& syscallLine) {
  std::istringstream fields(syscallLine);
  long number = -1;
  std::string args[3];
  if (!(fields >> number >> args[0] >> args[1] >> args[2])) return -3;
  const unsigned long long third = std::stoull(args[2], nullptr, 16);
  if (number == 7) return static_cast<int>(static_cast<unsigned>(third));  // poll(fds, n, timeout)
  if (number == 271) return third == 0 ? -1 : -2;                          // ppoll(fds, n, timespec*, ...)
  return -3;
}

void Print(const char* figure, double value) { std::printf("%s\t%.6g\n", figure, value); }

int Run(const Options& options) {
  std::remove(options.swapLog.c_str());
  std::vector<std::string> environment = options.environment;
  environment.push_back("OGL_SWAP_LOG=" + options.swapLog);
  bench::Process process(options.program, environment);

  const std::int64_t firstSwap = WaitForFirstSwap(process, options.swapLog);
  Print("exec_to_first_swap_ms", static_cast<double>(firstSwap - process.ExecAt()) / 1e6);

  SleepMs(options.warmupMs);
  const std::int64_t begin = MonotonicNanoseconds();
  const std::int64_t cpuBegin = process.CpuNanoseconds();
  const std::int64_t mainCpuBegin = process.MainThreadCpuNanoseconds();
  const long switchesBegin = process.MainThreadVoluntarySwitches();
  SleepMs(options.seconds * 1000);
  const std::int64_t end = MonotonicNanoseconds();
  const std::int64_t cpuEnd = process.CpuNanoseconds();
  const std::int64_t mainCpuEnd = process.MainThreadCpuNanoseconds();
  const long switchesEnd = process.MainThreadVoluntarySwitches();
  const std::string syscallLine = process.MainThreadSyscall();
  const double seconds = static_cast<double>(end - begin) / 1e9;

  const std::vector<std::int64_t> swaps = bench::ReadSwapTimes(options.swapLog, begin, end);
  const auto frames = static_cast<double>(swaps.size());
  const double wakeups = static_cast<double>(switchesEnd - switchesBegin) / seconds;
  if (options.idle) {
    Print("idle_swaps", frames);
    Print("idle_wakeups_per_s", wakeups);
    Print("idle_poll_timeout_ms", static_cast<double>(PollTimeout(syscallLine)));
  } else {
    std::vector<double> intervals;
    for (std::size_t i = 1; i < swaps.size(); ++i)
      intervals.push_back(static_cast<double>(swaps[i] - swaps[i - 1]) / 1e6);
    // Counted from the first to the last swap of the stretch, so that where the stretch
    // begins and ends within a tick cannot add or drop a frame.
    const double span = swaps.size() > 1 ? static_cast<double>(swaps.back() - swaps.front()) / 1e9 : 0;
    const double fps = span > 0 ? (frames - 1) / span : 0;
    Print("fps", fps);
    Print("frames_per_grid_point", fps / 100);
    Print("interval_median_ms", bench::Median(intervals));
    Print("interval_p99_ms", bench::Percentile(intervals, 0.99));
    Print("interval_max_ms", bench::Percentile(intervals, 1.0));
    Print("cpu_per_frame_us", frames > 0 ? static_cast<double>(cpuEnd - cpuBegin) / frames / 1e3 : 0);
    Print("main_thread_cpu_per_frame_us",
          frames > 0 ? static_cast<double>(mainCpuEnd - mainCpuBegin) / frames / 1e3 : 0);
    Print("main_thread_wakeups_per_s", wakeups);
  }

  const std::int64_t closeSent = bench::SendCloseRequest(options.title);
  if (closeSent == 0) {
    std::fprintf(stderr, "ogl_procrun: no window titled \"%s\"\n", options.title.c_str());
    process.Kill();
  }
  const bench::Exit exit = process.Wait();
  if (closeSent != 0) Print("close_to_exit_ms", static_cast<double>(exit.exitedAt - closeSent) / 1e6);
  Print("peak_rss_kib", static_cast<double>(exit.peakResidentKiB));
  Print("exit_status", exit.status);
  return exit.status == 0 && closeSent != 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(ParseOptions(argc, argv));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "ogl_procrun: %s\n", error.what());
    return 1;
  }
}
