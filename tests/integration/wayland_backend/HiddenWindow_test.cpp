// A window that the compositor does not show (moved off every output, so that no frame
// callback comes) costs one wait on the connection per tick: the loop neither polls before
// that wait nor reads again after it. Its ticks keep their grid, it draws nothing while
// hidden, and it draws again as soon as it is back.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <poll.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

#include "pacing/PresentingWindow.h"
#include "platform/Backend.h"

namespace {

std::atomic<int> polls{0};

}  // namespace

// Exported from the check, so that the backend's waits come here first and are counted.
extern "C" int ppoll(pollfd* fds, nfds_t count, const timespec* timeout, const sigset_t* mask) {
  using Function = int (*)(pollfd*, nfds_t, const timespec*, const sigset_t*);
  static const auto next = reinterpret_cast<Function>(dlsym(RTLD_NEXT, "ppoll"));
  ++polls;
  return next(fds, count, timeout, mask);
}

namespace {

using namespace std::chrono_literals;

using pacing::Animation;
using pacing::PresentingWindow;

void Command(const std::string& line) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  ASSERT_NE(runtime, nullptr) << "run under with-weston.sh";
  std::ofstream fifo(std::string(runtime) + "/ogl-weston-control");
  fifo << line << '\n' << std::flush;
}

// Runs the loop for `span`, or until `done`, woken only by the program's own timers.
template <class Done>
void RunUntil(std::chrono::milliseconds span, Done done) {
  const auto end = std::chrono::steady_clock::now() + span;
  while (!done() && std::chrono::steady_clock::now() < end) plat::CurrentBackend().ProcessNextMessage();
}

void RunFor(std::chrono::milliseconds span) {
  RunUntil(span, [] { return false; });
}

class HiddenWindow : public ::testing::Test {
 protected:
  void SetUp() override { plat::InstallBackend(plat::CreateSystemBackend()); }
  void TearDown() override { plat::InstallBackend(nullptr); }
};

TEST_F(HiddenWindow, EachTickWaitsOnceAndNothingIsDrawnUntilTheWindowIsBack) {
  PresentingWindow form;
  ASSERT_NE(pacing::MakeWindow(form, 0, 200, 150), 0U);
  plat::CurrentBackend().ShowNativeWindow(form.handle, true);
  Animation animation(form.handle);
  const plat::TimerId timer = plat::CurrentBackend().SetTimer(animation, 10);
  RunUntil(2s, [&] { return form.frames >= 5; });
  ASSERT_GE(form.frames, 5) << "the compositor never showed the window";

  Command("move 4000 4000 pacing");
  // The compositor's last callbacks and the output's leave come meanwhile.
  RunFor(500ms);
  const int framesHidden = form.frames;
  const int ticksBefore = animation.ticks;
  polls = 0;
  RunFor(1000ms);
  const int ticks = animation.ticks - ticksBefore;
  const int waits = polls;
  EXPECT_EQ(form.frames, framesHidden) << "drew while hidden";
  EXPECT_GE(ticks, 90) << "the timer lost its grid of 100 ticks a second";
  EXPECT_LE(waits, ticks + 3) << ticks << " ticks";

  Command("move 200 150 pacing");
  RunUntil(1s, [&] { return form.frames > framesHidden; });
  EXPECT_GT(form.frames, framesHidden) << "never drew again once back on the output";
  plat::CurrentBackend().KillTimer(timer);
  plat::CurrentBackend().DestroyNativeWindow(form.handle);
}

}  // namespace
