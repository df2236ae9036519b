// The Wayland backend on a host toolkit's display, against a private headless weston: the
// test is the host. Our loop never runs the host's listeners (its events wait in the host's
// queue until the host dispatches them), a window inside a foreign surface is made only on the
// host's display, and the display stays connected when the backend goes.
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>
#include <wayland-client.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "FilledWindow.h"
#include "HostTopLevel.h"
#include "HostedBackend.h"
#include "platform/Backend.h"

namespace {

using namespace std::chrono_literals;

class Heartbeat : public plat::TimerSink {
 public:
  void Tick() override {}
};

// Runs our loop for `span`, a timer keeping it from sleeping through it.
void RunOurLoop(plat::Backend& backend, std::chrono::milliseconds span) {
  Heartbeat heartbeat;
  const plat::TimerId id = backend.SetTimer(heartbeat, 20);
  const auto end = std::chrono::steady_clock::now() + span;
  while (std::chrono::steady_clock::now() < end) backend.ProcessNextMessage();
  backend.KillTimer(id);
}

TEST_F(HostedBackend, OurLoopLeavesTheHostsEventsToTheHost) {
  bool answered = false;
  static constexpr wl_callback_listener kAnswer = {
      .done = [](void* data, wl_callback* callback, std::uint32_t /*serial*/) {
        *static_cast<bool*>(data) = true;
        wl_callback_destroy(callback);
      }};
  wl_callback_add_listener(wl_display_sync(display_.get()), &kAnswer, &answered);
  wl_display_flush(display_.get());
  // Our loop reads the socket, and the answer with it, but dispatches only our queue.
  RunOurLoop(*backend_, 300ms);
  EXPECT_FALSE(answered) << "our loop ran the host's listener";
  wl_display_dispatch_pending(display_.get());
  EXPECT_TRUE(answered) << "the host's answer was lost";
}

TEST_F(HostedBackend, AWindowLivesInTheHostsSurfaceAndGoesWithoutTakingTheDisplay) {
  FilledWindow inside(*backend_, plat::TColor{0x0000FF});
  const plat::HWND window = MakeInHost(inside, reinterpret_cast<plat::HWND>(surface_));
  ASSERT_NE(window, 0U);
  backend_->ShowNativeWindow(window, true);
  RunOurLoop(*backend_, 100ms);
  backend_->DestroyNativeWindow(window);
  backend_.reset();
  // A protocol error of ours, or a disconnect, would show here on the host's connection.
  EXPECT_GE(wl_display_roundtrip(display_.get()), 0);
  EXPECT_EQ(wl_display_get_error(display_.get()), 0);
}

// The host reads the socket for both: what it read for us waits in our queue, where the
// socket no longer shows it, so the host must not sleep.
TEST_F(HostedBackend, TheHostDoesNotSleepOnEventsItReadForUs) {
  FilledWindow form(*backend_, plat::TColor{0x0000FF});
  plat::WindowParams params;
  params.caption = "on the host's display";
  params.style = plat::WS_OVERLAPPEDWINDOW;
  params.width = 120;
  params.height = 80;
  ASSERT_NE(backend_->CreateNativeWindow(params, form), 0U);
  backend_->ShowNativeWindow(form.handle, true);
  RunOurLoop(*backend_, 300ms);
  ASSERT_GT(form.paints, 0);
  // The compositor asks the window for another size, and the host reads that from the socket.
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  ASSERT_NE(runtime, nullptr) << "run under with-weston.sh";
  std::ofstream(std::string(runtime) + "/ogl-weston-control") << "resize 140 90 " << params.caption << std::endl;
  pollfd socket{wl_display_get_fd(display_.get()), POLLIN, 0};
  ASSERT_EQ(poll(&socket, 1, 2000), 1) << "the compositor sent nothing";
  while (wl_display_prepare_read(display_.get()) != 0) wl_display_dispatch_pending(display_.get());
  ASSERT_GE(wl_display_read_events(display_.get()), 0);
  EXPECT_EQ(backend_->PrepareToWait(), 0) << "our queue holds the compositor's news";
  backend_->DestroyNativeWindow(form.handle);
}

void Command(const std::string& line) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  ASSERT_NE(runtime, nullptr) << "run under with-weston.sh";
  std::ofstream(std::string(runtime) + "/ogl-weston-control") << line << std::endl;
}

// Waits until the tests' seat has done the commands before and sent their events.
void SeatSync() {
  const std::filesystem::path reply =
      std::filesystem::path(std::getenv("XDG_RUNTIME_DIR")) / ("ogl-host-keys-sync-" + std::to_string(getpid()));
  Command("sync " + reply.string());
  for (int i = 0; i < 300 && !std::filesystem::exists(reply); ++i) std::this_thread::sleep_for(10ms);
  ASSERT_TRUE(std::filesystem::exists(reply)) << "the compositor never answered a sync";
  std::filesystem::remove(reply);
}

// A form that keeps the keys and characters it hears.
class TypedWindow : public FilledWindow {
 public:
  using FilledWindow::FilledWindow;
  bool KeyDown(unsigned short key, plat::TShiftState /*shift*/) override {
    keys.push_back(key);
    return false;
  }
  void Char(char32_t character) override { typed += character; }

  std::vector<unsigned short> keys;
  std::u32string typed;
};

// What the user does before typing. Weston gives the keyboard to the subsurface pressed;
// other desktops give it to the top-level's main surface, which the tests' seat does on
// kFocusHost.
enum class Step { kPressForm, kPressHost, kFocusHost };

struct HostKeysCase {
  const char* what;
  std::vector<Step> steps;
  bool ours;  // the key typed after them reaches the form
};

class HostedKeys : public HostedBackend, public ::testing::WithParamInterface<HostKeysCase> {};

void Do(Step step) {
  constexpr const char* kHost = "keys host";
  // In the host window's surface, where the form is at (10, 20), 120 by 80.
  if (step == Step::kFocusHost) return Command(std::string("focus ") + kHost);
  Command(std::string(step == Step::kPressForm ? "point 60 60 " : "point 250 150 ") + kHost);
  Command("button 272 1");
  Command("button 272 0");
}

TEST_P(HostedKeys, TheKeysAreOursAfterAPressOnTheForm) {
  const HostTopLevel host(display_.get(), surface_, "keys host", 300, 200);
  TypedWindow form(*backend_, plat::TColor{0x0000FF});
  ASSERT_NE(MakeInHost(form, reinterpret_cast<plat::HWND>(surface_)), 0U);
  backend_->ShowNativeWindow(form.handle, true);
  RunOurLoop(*backend_, 200ms);
  // The subsurface shows with the host's next commit.
  wl_surface_commit(surface_);
  wl_display_flush(display_.get());
  RunOurLoop(*backend_, 100ms);
  for (const Step step : GetParam().steps) Do(step);
  Command("key 30 1");
  Command("key 30 0");
  SeatSync();
  RunOurLoop(*backend_, 300ms);
  if (GetParam().ours) {
    EXPECT_EQ(form.keys, std::vector<unsigned short>{'A'});
    EXPECT_EQ(form.typed, U"a");
  } else {
    EXPECT_TRUE(form.keys.empty()) << "the host's key reached our form";
    EXPECT_TRUE(form.typed.empty());
  }
  backend_->DestroyNativeWindow(form.handle);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, HostedKeys,
    ::testing::Values(
        HostKeysCase{"None", {}, false}, HostKeysCase{"OnTheForm", {Step::kPressForm}, true},
        HostKeysCase{"OnTheFormWithTheHostFocused", {Step::kPressForm, Step::kFocusHost}, true},
        HostKeysCase{"OnTheHost", {Step::kPressHost}, false},
        HostKeysCase{"OnTheFormThenTheHost", {Step::kPressForm, Step::kFocusHost, Step::kPressHost}, false},
        HostKeysCase{"OnTheHostThenTheForm", {Step::kPressHost, Step::kPressForm, Step::kFocusHost}, true}),
    [](const ::testing::TestParamInfo<HostKeysCase>& info) { return std::string(info.param.what); });

// On a connection of its own the backend cannot know the host's surfaces: it refuses them.
TEST(OwnConnection, AForeignParentIsRefused) {
  const std::unique_ptr<plat::Backend> backend = plat::CreateSystemBackend();
  FilledWindow inside(*backend, plat::TColor{0x0000FF});
  plat::WindowParams params;
  params.style = plat::WS_CHILD;
  params.foreignParent = 1;
  params.width = 10;
  params.height = 10;
  EXPECT_EQ(backend->CreateNativeWindow(params, inside), 0U);
}

}  // namespace
