// ogl_benchreport: turns the figures of all runs into the table of the benchmark command.
//
//   ogl_benchreport RESULTS.tsv
//
// Each line of RESULTS.tsv is "program<TAB>figure<TAB>value", one per figure of one run;
// the programs are demo, baseline and baseline-release (the baseline releasing its context
// after every frame, as the view does), demo-idle and baseline-idle for the runs with the
// timer off, demo-pointer for the demo with the pointer moving over it (compared with the
// demo), pointer-cost for that comparison within one run and input-latency for the time from
// a press to its handler; the start-up bench's are startup-demo, startup-baseline and
// startup-demo-reference. A figure is the median over the rounds, shown with its range; the
// ratio is the demo's median over the baseline's. Exits 1 when a target is missed.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Stats.h"

namespace {

using Samples = std::map<std::pair<std::string, std::string>, std::vector<double>>;  // (program, figure)

enum class Target { None, AtLeast, AtMost, Below, Equal, RatioAtMost, PlusAtMost, WithinNoise };

struct Row {
  const char* figure;
  const char* label;
  const char* demo;      // the program whose figure is judged
  const char* baseline;  // the program it is compared with
  Target target;
  double bound;
};

constexpr Row kRows[] = {
    {"fps", "frames per second (pace runs)", "demo", "baseline", Target::AtLeast, 99.5},
    {"frames_per_grid_point", "frames per 10 ms grid point", "demo", "baseline", Target::None, 0},
    {"frames_per_tick", "frames per timer tick (probe runs)", "demo", "baseline", Target::Equal, 1},
    {"off_step_frames", "frames that were not one tick after the last", "demo", "baseline", Target::Equal, 0},
    {"interval_median_ms", "median interval between swaps, ms", "demo", "baseline", Target::None, 0},
    {"interval_p99_ms", "99th-percentile interval, ms", "demo", "baseline", Target::AtMost, 10.5},
    {"interval_max_ms", "longest interval, ms", "demo", "baseline", Target::None, 0},
    {"cpu_per_frame_us", "CPU time per frame, all threads, us", "demo", "baseline", Target::WithinNoise, 0},
    {"main_thread_cpu_per_frame_us", "CPU time per frame, main thread, us", "demo", "baseline", Target::None, 0},
    {"main_thread_wakeups_per_s", "main thread's voluntary context switches per s", "demo", "baseline", Target::None,
     0},
    {"exec_to_first_swap_ms", "exec to first swap, ms", "demo", "baseline", Target::RatioAtMost, 1.1},
    {"peak_rss_kib", "peak resident memory, KiB", "demo", "baseline", Target::PlusAtMost, 2048},
    {"close_to_exit_ms", "close request to exit, ms", "demo", "baseline", Target::Below, 20},
    {"idle_wakeups_per_s", "idle (timer off): main thread's wake-ups per s", "demo-idle", "baseline-idle",
     Target::Equal, 0},
    {"idle_poll_timeout_ms", "idle: timeout of the poll it sleeps in, ms (-1 none)", "demo-idle", "baseline-idle",
     Target::Equal, -1},
    {"idle_swaps", "idle: swaps while idle", "demo-idle", "baseline-idle", Target::Equal, 0},
    {"instructions_per_frame", "instructions per frame (callgrind)", "demo", "baseline", Target::RatioAtMost, 1.03},
    {"instructions_per_frame", "instructions per frame, Samples = 4 on both (callgrind)", "demo-samples4",
     "baseline-samples4", Target::RatioAtMost, 1.03},
    {"instructions_per_frame", "instructions per frame, core-profile example (callgrind)", "example-core",
     "baseline-core", Target::RatioAtMost, 1.03},
    {"program_instructions_per_frame", "instructions per frame in the program's own code", "demo", "baseline",
     Target::None, 0},
    {"program_share_pct", "share of the program's own code, %", "demo", "baseline", Target::Below, 1.0},
    {"opengl_share_pct", "share of the OpenGL implementation, %", "demo", "baseline", Target::None, 0},
    {"x_share_pct", "share of the X libraries, %", "demo", "baseline", Target::None, 0},
    {"runtime_share_pct", "share of the C/C++ run-times, %", "demo", "baseline", Target::None, 0},
    {"allocations_per_frame", "heap allocations per frame, whole process", "demo", "baseline", Target::None, 0},
    {"main_thread_allocations_per_frame", "heap allocations per frame, main thread", "demo", "baseline", Target::None,
     0},
    {"program_allocations_per_frame", "heap allocations per frame by the program's own code", "demo", "baseline",
     Target::Equal, 0},
    // The demo while 1000 pointer moves a second go over its view, beside the demo alone.
    {"fps", "pointer moving: frames per second", "demo-pointer", "demo", Target::AtLeast, 99.5},
    {"fps", "pointer moving: frames per second, at most", "demo-pointer", "demo", Target::AtMost, 100.5},
    {"frames_per_tick", "pointer moving: frames per timer tick", "demo-pointer", "demo", Target::Equal, 1},
    {"off_step_frames", "pointer moving: frames that were not one tick after the last", "demo-pointer", "demo",
     Target::Equal, 0},
    {"main_thread_cpu_per_frame_us", "pointer moving: main thread's CPU per frame, us (separate runs)", "demo-pointer",
     "demo", Target::None, 0},
    // Still and moving stretches in turn within one run: the figure that the noise between runs
    // does not swamp.
    {"still_main_thread_cpu_per_frame_us", "one run, pointer still: main thread's CPU per frame, us", "pointer-cost",
     "-", Target::None, 0},
    {"moving_main_thread_cpu_per_frame_us", "one run, pointer moving: main thread's CPU per frame, us", "pointer-cost",
     "-", Target::None, 0},
    {"moving_main_thread_cpu_ratio", "one run: main thread's CPU per frame, moving over still", "pointer-cost", "-",
     Target::AtMost, 1.05},
    {"moving_fps", "one run, pointer moving: frames per second", "pointer-cost", "-", Target::AtLeast, 99.5},
    {"cpu_per_frame_us", "pointer moving: CPU per frame, all threads, us", "demo-pointer", "demo", Target::None, 0},
    {"press_to_handler_median_ms", "injected press to OnMouseDown, median, ms", "input-latency", "-", Target::Below,
     1.0},
    {"press_to_handler_p90_ms", "injected press to OnMouseDown, 90th percentile, ms", "input-latency", "-",
     Target::None, 0},
    // The start-up bench (run-bench-startup.sh): the demo as shipped beside the baseline, and
    // its frame beside the reference build of the demo.
    {"peak_rss_kib", "start-up: peak resident memory, KiB", "startup-demo", "startup-baseline", Target::PlusAtMost,
     512},
    {"exec_to_first_swap_ms", "start-up: exec to first swap, ms", "startup-demo", "startup-baseline",
     Target::RatioAtMost, 1.05},
    {"syscalls_to_first_swap", "start-up: system calls up to the first swap, every thread", "startup-demo",
     "startup-baseline", Target::RatioAtMost, 1.5},
    {"files_opened_before_first_frame", "start-up: files opened before the first frame", "startup-demo",
     "startup-baseline", Target::PlusAtMost, 10},
    {"instructions_per_frame", "start-up run: instructions per frame (callgrind)", "startup-demo", "startup-baseline",
     Target::None, 0},
    {"instructions_per_frame", "start-up run: instructions per frame, the reference demo in the baseline column",
     "startup-demo", "startup-demo-reference", Target::RatioAtMost, 1.01},
};

Samples ReadResults(const std::string& path) {
  Samples samples;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string program;
    std::string figure;
    double value = 0;
    if (std::getline(fields, program, '\t') && std::getline(fields, figure, '\t') && fields >> value) {
      samples[{program, figure}].push_back(value);
    }
  }
  return samples;
}

struct Summary {
  bool present = false;
  double median = 0;
  double low = 0;
  double high = 0;
  std::size_t runs = 0;
};

Summary Summarise(const Samples& samples, const char* program, const char* figure) {
  const auto it = samples.find({program, figure});
  if (it == samples.end() || it->second.empty()) return {};
  const auto [low, high] = std::minmax_element(it->second.begin(), it->second.end());
  return Summary{true, bench::Median(it->second), *low, *high, it->second.size()};
}

std::string Show(const Summary& s) {
  if (!s.present) return "-";
  char text[96];
  if (s.low == s.high) {
    std::snprintf(text, sizeof text, "%.4g", s.median);
  } else {
    std::snprintf(text, sizeof text, "%.4g [%.4g-%.4g]", s.median, s.low, s.high);
  }
  return text;
}

// The verdict, and the target as the table states it.
std::pair<std::string, std::string> Judge(const Row& row, const Summary& demo, const Summary& base) {
  char target[64] = "";
  bool met = true;
  const double d = demo.median;
  switch (row.target) {
    case Target::None:
      return {"", ""};
    case Target::AtLeast:
      std::snprintf(target, sizeof target, ">= %g", row.bound);
      met = d >= row.bound;
      break;
    case Target::AtMost:
      std::snprintf(target, sizeof target, "<= %g", row.bound);
      met = d <= row.bound;
      break;
    case Target::Below:
      std::snprintf(target, sizeof target, "< %g", row.bound);
      met = d < row.bound;
      break;
    case Target::Equal:
      std::snprintf(target, sizeof target, "= %g", row.bound);
      met = demo.low == row.bound && demo.high == row.bound;
      break;
    case Target::RatioAtMost:
      std::snprintf(target, sizeof target, "<= %gx baseline", row.bound);
      met = base.present && base.median > 0 && d / base.median <= row.bound;
      break;
    case Target::PlusAtMost:
      std::snprintf(target, sizeof target, "<= baseline + %g", row.bound);
      met = base.present && d <= base.median + row.bound;
      break;
    case Target::WithinNoise: {
      // The noise is the widest range that either program shows over its rounds.
      const double noise = std::max(demo.high - demo.low, base.high - base.low);
      std::snprintf(target, sizeof target, "within noise (+-%.3g)", noise);
      met = base.present && std::fabs(d - base.median) <= noise;
      break;
    }
  }
  if (!demo.present) return {target, "no data"};
  return {target, met ? "met" : "MISSED"};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: ogl_benchreport RESULTS.tsv\n");
    return 2;
  }
  const Samples samples = ReadResults(argv[1]);
  std::printf("Median [range] over the runs of each program; ratio = demo / baseline.\n\n");
  std::printf("| figure | runs | demo | baseline | ratio | baseline releasing its context | target | verdict |\n");
  std::printf("|---|---|---|---|---|---|---|---|\n");
  bool allMet = true;
  for (const Row& row : kRows) {
    const Summary demo = Summarise(samples, row.demo, row.figure);
    const Summary base = Summarise(samples, row.baseline, row.figure);
    // The baseline releasing its context is the plain baseline's companion only.
    const Summary release =
        Summarise(samples, std::string(row.baseline) == "baseline" ? "baseline-release" : "-", row.figure);
    if (!demo.present && !base.present) continue;
    char ratio[32] = "-";
    if (demo.present && base.present && base.median != 0)
      std::snprintf(ratio, sizeof ratio, "%.3f", demo.median / base.median);
    // The baseline that releases its context stands beside the baseline only.
    const bool releaseColumn = std::string(row.baseline) == "baseline";
    const auto [target, verdict] = Judge(row, demo, base);
    if (verdict == "MISSED" || verdict == "no data") allMet = false;
    std::printf("| %s | %zu | %s | %s | %s | %s | %s | %s |\n", row.label, demo.runs, Show(demo).c_str(),
                Show(base).c_str(), ratio, releaseColumn ? Show(release).c_str() : "-", target.c_str(),
                verdict.c_str());
  }
  return allMet ? 0 : 1;
}
