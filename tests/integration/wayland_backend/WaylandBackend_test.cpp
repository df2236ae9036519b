// What the Wayland backend alone does, against a private headless weston with the tests'
// control module: an output scale of 2 reaches the class library as 192 dots per inch while
// the windows' buffers show one to one on the output's pixels, and the error report's box
// goes when the compositor asks it to close, with the ticks going on meanwhile, or when the
// user answers it through the seat (Enter, Escape, a click on OK).
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "FilledWindow.h"
#include "platform/Backend.h"

namespace {

using namespace std::chrono_literals;

class CountingTimer : public plat::TimerSink {
 public:
  void Tick() override { ++ticks; }
  int ticks = 0;
};

void Command(const std::string& line) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  ASSERT_NE(runtime, nullptr) << "run under with-weston.sh";
  std::ofstream fifo(std::string(runtime) + "/ogl-weston-control");
  fifo << line << '\n' << std::flush;
}

struct Rgb {
  int red, green, blue;
  bool operator==(const Rgb&) const = default;
};

struct Box {
  int x = 0, y = 0, width = 0, height = 0;
};

// The box of the screen's pixels of exactly `colour`, from the compositor's own picture.
std::optional<Box> ScreenBoxOf(Rgb colour) {
  const std::string path = "/tmp/ogl-backend-screen-" + std::to_string(getpid()) + ".ppm";
  Command("shoot " + path);
  for (int i = 0; i < 500 && !std::filesystem::exists(path); ++i) std::this_thread::sleep_for(10ms);
  std::ifstream file(path, std::ios::binary);
  std::string magic;
  int width = 0, height = 0, maximum = 0;
  file >> magic >> width >> height >> maximum;
  file.get();
  std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
  file.read(reinterpret_cast<char*>(rgb.data()), static_cast<std::streamsize>(rgb.size()));
  std::filesystem::remove(path);
  int left = width, top = height, right = -1, bottom = -1;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x) * 3];
      if (Rgb{p[0], p[1], p[2]} != colour) continue;
      left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return std::nullopt;
  return Box{left, top, right - left + 1, bottom - top + 1};
}

bool Pump(plat::Backend& backend, const std::function<bool()>& done, std::chrono::milliseconds limit = 5000ms) {
  CountingTimer heartbeat;
  const plat::TimerId id = backend.SetTimer(heartbeat, 20);
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done() && std::chrono::steady_clock::now() < end) backend.ProcessNextMessage();
  backend.KillTimer(id);
  return done();
}

plat::HWND Make(plat::Backend& backend, FilledWindow& sink, plat::HWND parent, int x, int y, int width, int height) {
  plat::WindowParams params;
  params.caption = "scaled";
  params.style = parent != 0 ? plat::WS_CHILD | plat::WS_VISIBLE : plat::WS_OVERLAPPEDWINDOW;
  params.parent = parent;
  params.x = x;
  params.y = y;
  params.width = width;
  params.height = height;
  return backend.CreateNativeWindow(params, sink);
}

int ScaleOfTheRun() {
  const char* scale = std::getenv("OGL_TEST_SCALE");
  return scale != nullptr ? std::atoi(scale) : 1;
}

// Sizes that the scale divides go through the buffer scale, one buffer pixel on one output
// pixel; others through a viewport, which weston filters, so that their edges may blend.
struct ScaleCase {
  const char* what;
  Box form;  // its width and height; x and y unused
  Box view;  // in the form
  int slack;
};

class WaylandScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(WaylandScale, TheOutputScaleReachesTheDpiAndBuffersShowAtTheirSize) {
  const ScaleCase c = GetParam();
  const int scale = ScaleOfTheRun();
  const std::unique_ptr<plat::Backend> backend = plat::CreateSystemBackend();
  FilledWindow form(*backend, plat::TColor{0x0000FF});  // red
  FilledWindow view(*backend, plat::TColor{0xFF0000});  // blue
  Make(*backend, form, 0, 0, 0, c.form.width, c.form.height);
  Make(*backend, view, form.handle, c.view.x, c.view.y, c.view.width, c.view.height);
  backend->ShowNativeWindow(form.handle, true);
  ASSERT_TRUE(Pump(*backend, [&] { return form.paints > 0 && view.paints > 0; }));
  // The output the window is on is known once the compositor has shown it there.
  EXPECT_EQ(backend->ScreenResolution(), 96 * scale);
  EXPECT_TRUE(Pump(
      *backend, [&] { return form.resolution == 96 * scale; }, 2000ms))
      << "the form hears the resolution of the output it is on, not " << form.resolution;
  Pump(
      *backend, [] { return false; }, 200ms);
  const auto red = ScreenBoxOf({255, 0, 0});
  const auto blue = ScreenBoxOf({0, 0, 255});
  ASSERT_TRUE(red && blue) << "the windows are not on the screen";
  EXPECT_NEAR(blue->x - red->x, c.view.x, c.slack);
  EXPECT_NEAR(blue->y - red->y, c.view.y, c.slack);
  EXPECT_NEAR(blue->width, c.view.width, 2 * c.slack);
  EXPECT_NEAR(blue->height, c.view.height, 2 * c.slack);
  // The form's outermost row and column meet the decorations, which weston may blend in.
  EXPECT_NEAR(red->width, c.form.width, c.slack + 1);
  EXPECT_NEAR(red->height, c.form.height, c.slack + 1);
  backend->DestroyNativeWindow(form.handle);
}

INSTANTIATE_TEST_SUITE_P(Sizes, WaylandScale,
                         ::testing::Values(ScaleCase{"even", {0, 0, 200, 100}, {20, 10, 50, 40}, 0},
                                           ScaleCase{"odd", {0, 0, 201, 101}, {21, 11, 51, 41}, 1}),
                         [](const ::testing::TestParamInfo<ScaleCase>& info) { return std::string(info.param.what); });

TEST(WaylandBackend, TheMessageBoxGoesOnTheCompositorsCloseRequestWhileTicksGoOn) {
  const std::unique_ptr<plat::Backend> backend = plat::CreateSystemBackend();
  CountingTimer timer;
  const plat::TimerId id = backend->SetTimer(timer, 10);
  std::thread closer([] {
    std::this_thread::sleep_for(300ms);
    Command("close Report");
  });
  const auto start = std::chrono::steady_clock::now();
  backend->ShowMessageBox("Something went wrong.\nThe program goes on.", "Report");
  const auto open = std::chrono::steady_clock::now() - start;
  closer.join();
  backend->KillTimer(id);
  EXPECT_GE(open, 290ms) << "the box went before the close request came";
  EXPECT_LT(open, 3s);
  EXPECT_GE(timer.ticks, 15) << "ticks stopped while the box was open";
}

// How the user answers the box through the seat, after input that must leave it open.
struct Dismissal {
  const char* what;
  std::vector<std::string> miss;
  std::vector<std::string> answer;
};

void PrintTo(const Dismissal& dismissal, std::ostream* out) { *out << dismissal.what; }

class WaylandMessageBoxAnswer : public ::testing::TestWithParam<Dismissal> {};

// The box of a one-line text is its least width, 200 pixels; the OK button lies across its
// middle, about 54 pixels down, below the line of text.
TEST_P(WaylandMessageBoxAnswer, TheMessageBoxGoesOnTheUsersAnswerAndNotBefore) {
  const std::unique_ptr<plat::Backend> backend = plat::CreateSystemBackend();
  std::mutex mutex;
  std::condition_variable changed;
  bool gone = false;
  std::thread user([&] {
    std::this_thread::sleep_for(100ms);
    for (const std::string& line : GetParam().miss) Command(line);
    std::this_thread::sleep_for(200ms);
    for (const std::string& line : GetParam().answer) Command(line);
    // A box that the answer left open is closed, so that the test ends.
    std::unique_lock lock(mutex);
    if (!changed.wait_for(lock, 2s, [&] { return gone; })) Command("close Report");
  });
  const auto start = std::chrono::steady_clock::now();
  backend->ShowMessageBox("Oops.", "Report");
  const auto open = std::chrono::steady_clock::now() - start;
  {
    const std::lock_guard lock(mutex);
    gone = true;
  }
  changed.notify_one();
  user.join();
  EXPECT_GE(open, 290ms) << "the box went before the answer came";
  EXPECT_LT(open, 2s) << "the answer left the box open";
}

INSTANTIATE_TEST_SUITE_P(Answers, WaylandMessageBoxAnswer,
                         ::testing::Values(Dismissal{"Enter", {"key 30 1", "key 30 0"}, {"key 28 1", "key 28 0"}},
                                           Dismissal{"Escape", {"point 100 54 Report"}, {"key 1 1", "key 1 0"}},
                                           // A click on the text, and a press on OK released off it, answer nothing.
                                           Dismissal{"ClickOnOk",
                                                     {"point 100 10 Report", "button 272 1", "button 272 0",
                                                      "point 100 54 Report", "button 272 1", "point 100 10 Report",
                                                      "button 272 0"},
                                                     {"point 100 54 Report", "button 272 1", "button 272 0"}}),
                         [](const ::testing::TestParamInfo<Dismissal>& info) { return std::string(info.param.what); });

}  // namespace
