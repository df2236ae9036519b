// The program's message loop run for a while in a test, as a running program runs it.
#pragma once

#include <chrono>

#include "platform/Backend.h"

namespace win32check {

// Wakes the loop now and then, so that it can stop on time.
struct Heartbeat : plat::TimerSink {
  void Tick() override {}
};

inline void RunLoopFor(std::chrono::milliseconds duration) {
  Heartbeat heartbeat;
  const plat::TimerId id = plat::CurrentBackend().SetTimer(heartbeat, 20);
  const auto end = std::chrono::steady_clock::now() + duration;
  while (std::chrono::steady_clock::now() < end) plat::CurrentBackend().ProcessNextMessage();
  plat::CurrentBackend().KillTimer(id);
}

}  // namespace win32check
