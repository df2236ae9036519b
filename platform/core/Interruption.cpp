// A program stopped by Ctrl-C or a termination request says so on the diagnostic channel
// before it goes, so that the end of a run does not read like a crash (the window system's
// connection, cut by the same signal, would otherwise be the last word).
#include "Interruption.h"

#include <unistd.h>

#include <csignal>
#include <string_view>

namespace plat {
namespace {

// Only async-signal-safe calls: write, signal, raise.
template <int kSignal>
void Report(int /*signal*/) {
  constexpr std::string_view kText = kSignal == SIGINT ? "ogl: interrupted\n" : "ogl: terminated\n";
  [[maybe_unused]] const auto written = ::write(STDERR_FILENO, kText.data(), kText.size());
  // The default action ends the process, with the exit status that tells which signal did.
  std::signal(kSignal, SIG_DFL);
  std::raise(kSignal);
}

}  // namespace

void ReportInterruptions() {
  std::signal(SIGINT, &Report<SIGINT>);
  std::signal(SIGTERM, &Report<SIGTERM>);
}

}  // namespace plat
