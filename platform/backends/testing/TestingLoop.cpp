// The testing backend's share of the message loop: what the loop hands to a sink, logged;
// waits on the manual clock; quit, timers and message boxes, logged and refused as the test
// asks.
#include <chrono>
#include <string>

#include "TestingLog.h"
#include "platform/testing/TestingBackend.h"

namespace plat::testing {

void TestingBackend::Dispatching(Dispatch what, std::uintptr_t id) {
  switch (what) {
    case Dispatch::Quit:
      Log([] { return std::string("Quit"); });
      break;
    case Dispatch::Close:
      Log([&] { return "Close(" + Num(id) + ")"; });
      break;
    case Dispatch::Paint:
      Log([&] { return "Paint(" + Num(id) + ")"; });
      break;
    case Dispatch::Tick:
      Log([&] { return "Tick(" + Num(id) + ")"; });
      break;
    case Dispatch::Bounds:
      Log([&] { return "Bounds(" + Num(id) + ")"; });
      break;
  }
}

void TestingBackend::Wait(std::optional<Time> until) {
  std::optional<std::uint64_t> due;
  if (until) due = static_cast<std::uint64_t>(std::chrono::ceil<std::chrono::milliseconds>(*until).count());
  Clock().Wait(due);
}

TestingBackend::Time TestingBackend::TimeNow() { return std::chrono::milliseconds(Now()); }

void TestingBackend::PostQuitMessage(int exitCode) {
  Log([&] { return "PostQuitMessage(" + Int(exitCode) + ")"; });
  BookkeepingBackend::PostQuitMessage(exitCode);
}

TimerId TestingBackend::SetTimer(TimerSink& sink, unsigned interval) {
  if (Fail().setTimer) {
    Log([&] { return "SetTimer(" + Num(interval) + ") -> 0"; });
    return 0;
  }
  const TimerId id = BookkeepingBackend::SetTimer(sink, interval);
  Log([&] { return "SetTimer(" + Num(interval) + ") -> " + Num(id); });
  return id;
}

void TestingBackend::KillTimer(TimerId timer) {
  Log([&] { return "KillTimer(" + Num(timer) + ")"; });
  BookkeepingBackend::KillTimer(timer);
}

void TestingBackend::ShowMessageBox(std::string_view text, std::string_view /*caption*/) {
  Log([&] { return "MessageBox(" + std::string(text) + ")"; });
  KeepMessageBox(text);
}

}  // namespace plat::testing
