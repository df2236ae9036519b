// Frames paced by a compositing manager that reports drawn frames (the tests' fake one, run
// beside the program on a private Xvfb): a window invalidated every 2 ms paints about as
// often as the compositor answers while its timer keeps its grid; a compositor that answers
// late is waited for, one that never answers is waited for a bounded time; without one, every
// tick paints as before and no counters are set. A window hidden or made iconic draws
// nothing and paints at once when it comes back.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "pacing/PresentingWindow.h"
#include "platform/Backend.h"

// Last: X11 macros break GoogleTest when they come first.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/sync.h>

extern char** environ;

namespace {

using namespace std::chrono_literals;
using pacing::Animation;
using pacing::PresentingWindow;
using pacing::RunFor;

// The tests' compositor as a process of its own, killed when it goes.
class FakeCompositor {
 public:
  FakeCompositor(Display* display, const std::vector<std::string>& options) {
    const char* program = std::getenv("OGL_FAKE_COMPOSITOR");
    if (program == nullptr) return;
    std::vector<std::string> words{program};
    words.insert(words.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, program, nullptr, nullptr, argv.data(), environ) != 0) pid_ = 0;
    const Atom selection = XInternAtom(display, "_NET_WM_CM_S0", False);
    const auto limit = std::chrono::steady_clock::now() + 5s;
    while (pid_ != 0 && XGetSelectionOwner(display, selection) == None && std::chrono::steady_clock::now() < limit) {
      usleep(10000);
    }
    running_ = pid_ != 0 && XGetSelectionOwner(display, selection) != None;
  }
  ~FakeCompositor() {
    if (pid_ == 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  FakeCompositor(const FakeCompositor&) = delete;
  FakeCompositor& operator=(const FakeCompositor&) = delete;

  [[nodiscard]] bool Running() const { return running_; }

 private:
  pid_t pid_ = 0;
  bool running_ = false;
};

class FrameSyncTest : public ::testing::Test {
 protected:
  void SetUp() override {
    probe_ = XOpenDisplay(nullptr);
    ASSERT_NE(probe_, nullptr);
  }
  void TearDown() override {
    plat::InstallBackend(nullptr);
    if (probe_ != nullptr) XCloseDisplay(probe_);
  }

  // Starts the compositor (none for empty options) before the backend, as a desktop would.
  void Start(const std::vector<std::string>& compositorOptions) {
    if (!compositorOptions.empty()) {
      compositor_.emplace(probe_, compositorOptions);
      ASSERT_TRUE(compositor_->Running()) << "the fake compositor did not start";
    }
    plat::InstallBackend(plat::CreateSystemBackend());
  }

  // A form of 200 by 150, or a view of 100 by 80 in it.
  static plat::HWND Make(PresentingWindow& sink, plat::HWND parent) {
    return parent != 0 ? pacing::MakeWindow(sink, parent, 100, 80) : pacing::MakeWindow(sink, 0, 200, 150);
  }

  // Runs until `window` has painted once more; how long that took, or nothing within `limit`.
  static std::optional<std::chrono::milliseconds> TimeToNextFrame(const PresentingWindow& window,
                                                                  std::chrono::milliseconds limit) {
    const int before = window.frames;
    const auto start = std::chrono::steady_clock::now();
    while (window.frames == before && std::chrono::steady_clock::now() < start + limit) {
      plat::CurrentBackend().ProcessNextMessage();
    }
    if (window.frames == before) return std::nullopt;
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  }

  // The values of the two counters that the window gave the window manager; empty without.
  std::vector<std::int64_t> Counters(Window window) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::vector<std::int64_t> values;
    XGetWindowProperty(probe_, window, XInternAtom(probe_, "_NET_WM_SYNC_REQUEST_COUNTER", False), 0, 2, False,
                       XA_CARDINAL, &type, &format, &count, &after, &data);
    int event = 0;
    int error = 0;
    if (data != nullptr && format == 32 && XSyncQueryExtension(probe_, &event, &error) != 0) {
      int major = 0;
      int minor = 0;
      XSyncInitialize(probe_, &major, &minor);
      for (unsigned long i = 0; i < count; ++i) {
        XSyncValue value{};
        XSyncQueryCounter(probe_, static_cast<XSyncCounter>(reinterpret_cast<const long*>(data)[i]), &value);
        values.push_back((static_cast<std::int64_t>(value.hi) << 32) | value.lo);
      }
    }
    if (data != nullptr) XFree(data);
    return values;
  }

  // WM_STATE as a window manager writes it.
  void SetWmState(Window window, long state) {
    const long value[] = {state, None};
    const Atom wmState = XInternAtom(probe_, "WM_STATE", False);
    XChangeProperty(probe_, window, wmState, wmState, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(value), 2);
    XSync(probe_, False);
  }

  Display* probe_ = nullptr;
  std::optional<FakeCompositor> compositor_;
};

struct PacingCase {
  const char* name;
  std::vector<std::string> compositor;  // its options; empty: none runs
  int minFrames;                        // in one second of 2 ms ticks
  int maxFrames;
  double minFramesPerTick;  // without a compositor every tick paints
};

void PrintTo(const PacingCase& c, std::ostream* out) { *out << c.name; }

class FrameSyncPacing : public FrameSyncTest, public ::testing::WithParamInterface<PacingCase> {};

TEST_P(FrameSyncPacing, PaintsAsOftenAsTheCompositorAnswersWhileTheTimerKeepsItsGrid) {
  const PacingCase& c = GetParam();
  Start(c.compositor);
  PresentingWindow form;
  ASSERT_NE(Make(form, 0), 0U);
  plat::CurrentBackend().ShowNativeWindow(form.handle, true);
  RunFor(100ms);
  const int framesBefore = form.frames;
  Animation animation(form.handle);
  const plat::TimerId timer = plat::CurrentBackend().SetTimer(animation, 2);
  RunFor(1000ms);
  plat::CurrentBackend().KillTimer(timer);
  const int frames = form.frames - framesBefore;
  RecordProperty("frames", frames);
  RecordProperty("ticks", animation.ticks);
  EXPECT_GE(animation.ticks, 300) << "the timer lost its grid";
  EXPECT_GE(frames, c.minFrames) << animation.ticks << " ticks";
  EXPECT_LE(frames, c.maxFrames) << animation.ticks << " ticks";
  EXPECT_GE(frames, c.minFramesPerTick * animation.ticks) << animation.ticks << " ticks";
  const std::vector<std::int64_t> counters = Counters(form.handle);
  if (c.compositor.empty()) {
    EXPECT_TRUE(counters.empty()) << "counters set where no compositor runs";
  } else {
    // Each frame moved the extended counter to odd before drawing and to even after the swap.
    ASSERT_EQ(counters.size(), 2U);
    EXPECT_EQ(counters[0], 0);
    EXPECT_EQ(counters[1], 2 * form.frames);
  }
  plat::CurrentBackend().DestroyNativeWindow(form.handle);
}

// No compositor: nearly every tick paints, as before; one answering at 60 Hz (with both
// reports, or with _NET_WM_FRAME_TIMINGS alone); one answering
// each frame 40 ms late, which is waited for; one never answering, where each frame waits
// its bound of 100 ms.
INSTANTIATE_TEST_SUITE_P(
    Compositors, FrameSyncPacing,
    ::testing::Values(PacingCase{"None", {}, 0, 520, 0.9}, PacingCase{"Answering", {"--period-ms", "16"}, 30, 70, 0},
                      PacingCase{"TimingsOnly", {"--period-ms", "16", "--only", "_NET_WM_FRAME_TIMINGS"}, 30, 70, 0},
                      PacingCase{"Late", {"--period-ms", "10", "--delay-ms", "40"}, 8, 26, 0},
                      PacingCase{"Silent", {"--silent"}, 5, 12, 0}),
    [](const ::testing::TestParamInfo<PacingCase>& info) { return std::string(info.param.name); });

struct HidingCase {
  const char* name;
  bool hideTheView;  // else the top-level window
};

void PrintTo(const HidingCase& c, std::ostream* out) { *out << c.name; }

class FrameSyncHiding : public FrameSyncTest, public ::testing::WithParamInterface<HidingCase> {};

// Hidden right after a frame that the compositor never reports: shown again, the window does
// not wait out that frame's bound.
TEST_P(FrameSyncHiding, AWindowShownAgainPaintsAtOnce) {
  Start({"--silent"});
  // The form draws no OpenGL of its own, as the demo's: a GL window of its would cover the view.
  PresentingWindow form(false);
  PresentingWindow view;
  ASSERT_NE(Make(form, 0), 0U);
  ASSERT_NE(Make(view, form.handle), 0U);
  plat::CurrentBackend().ShowNativeWindow(form.handle, true);
  RunFor(300ms);
  Animation animation(view.handle);
  const plat::TimerId timer = plat::CurrentBackend().SetTimer(animation, 2);
  ASSERT_TRUE(TimeToNextFrame(view, 1s));
  const plat::HWND hidden = GetParam().hideTheView ? view.handle : form.handle;
  plat::CurrentBackend().ShowNativeWindow(hidden, false);
  const int whileHidden = view.frames;
  RunFor(20ms);
  EXPECT_EQ(view.frames, whileHidden) << "a hidden window painted";
  plat::CurrentBackend().ShowNativeWindow(hidden, true);
  const auto shownAfter = TimeToNextFrame(view, 1s);
  plat::CurrentBackend().KillTimer(timer);
  ASSERT_TRUE(shownAfter) << "the window shown again never painted";
  EXPECT_LT(*shownAfter, 50ms) << "the window shown again waited for the frame it showed before";
  plat::CurrentBackend().DestroyNativeWindow(form.handle);
}

INSTANTIATE_TEST_SUITE_P(Windows, FrameSyncHiding,
                         ::testing::Values(HidingCase{"TopLevel", false}, HidingCase{"View", true}),
                         [](const ::testing::TestParamInfo<HidingCase>& info) { return std::string(info.param.name); });

// A window manager that keeps an iconic window mapped (for its thumbnail) sends no frame
// reports for it: the window draws nothing, not even at each bound, until it is normal again.
TEST_F(FrameSyncTest, AnIconicWindowDrawsNothingAndPaintsAtOnceWhenRestored) {
  Start({"--period-ms", "16"});
  PresentingWindow form;
  ASSERT_NE(Make(form, 0), 0U);
  plat::CurrentBackend().ShowNativeWindow(form.handle, true);
  Animation animation(form.handle);
  const plat::TimerId timer = plat::CurrentBackend().SetTimer(animation, 2);
  RunFor(200ms);
  ASSERT_GT(form.frames, 0);
  SetWmState(form.handle, IconicState);
  RunFor(50ms);  // the property's news reaches the backend
  const int iconic = form.frames;
  const int ticksBefore = animation.ticks;
  RunFor(400ms);
  EXPECT_EQ(form.frames, iconic) << "an iconic window drew";
  // 200 on the grid; a busy machine merges some.
  EXPECT_GE(animation.ticks - ticksBefore, 100) << "the timer lost its grid while the window was iconic";
  SetWmState(form.handle, NormalState);
  const auto restoredAfter = TimeToNextFrame(form, 1s);
  plat::CurrentBackend().KillTimer(timer);
  ASSERT_TRUE(restoredAfter) << "the restored window never painted";
  EXPECT_LT(*restoredAfter, 50ms);
  plat::CurrentBackend().DestroyNativeWindow(form.handle);
}

}  // namespace
