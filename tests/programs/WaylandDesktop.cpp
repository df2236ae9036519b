// The Wayland desktop through the tests' weston module: the compositor's picture of the
// screen, its seat for the keyboard and the mouse, and its configure and close requests.
// The pointer is parked over the shell's panel after each gesture, so that the cursor is
// never in a picture.
#include <linux/input-event-codes.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "Desktop.h"
#include "WaylandScreen.h"

namespace userprograms {
namespace {

// The desktop shell's panel across the top of the screen, with its clock.
constexpr int kPanelHeight = 32;

class WaylandDesktop final : public Desktop {
 public:
  explicit WaylandDesktop(std::string title) : title_(std::move(title)) {}

  // A Wayland window shows with its first frame, which the test waits for through the swap
  // counter; no request tells a client's window that is there from one that is coming.
  bool WaitForWindow(const std::string& /*title*/, std::chrono::milliseconds /*timeout*/) override { return true; }

  std::optional<demotest::Image> Look() override {
    const auto screen = demotest::TakeScreenshot();
    if (!screen) return std::nullopt;
    return demotest::Crop(*screen, {0, kPanelHeight, screen->width, screen->height - kPanelHeight});
  }

  [[nodiscard]] bool LooksAtClientArea() const override { return false; }

  void PressRedrawKey() override {
    Command("key " + std::to_string(KEY_R) + " 1");
    Command("key " + std::to_string(KEY_R) + " 0");
    Sync();
  }

  void Drag(Point from, Point to) override {
    constexpr int kSteps = 8;
    PointAt(from);
    // A press that comes within some 10 ms of the pointer's entry starts no drag here; a
    // hand takes longer than that between reaching a place and pressing.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    Command("button " + std::to_string(BTN_LEFT) + " 1");
    Sync();
    for (int step = 1; step <= kSteps; ++step) {
      PointAt({from.x + (to.x - from.x) * step / kSteps, from.y + (to.y - from.y) * step / kSteps});
      std::this_thread::sleep_for(std::chrono::milliseconds(15));
    }
    Command("button " + std::to_string(BTN_LEFT) + " 0");
    Command("park");
    Sync();
  }

  void ResizeClientArea(int width, int height) override {
    Command("resize " + std::to_string(width) + " " + std::to_string(height) + " " + title_);
  }

  void DragFrameCorner(int /*dx*/, int /*dy*/) override {
    throw std::logic_error("the tests' compositor draws no frame to drag");
  }

  void Close() override { Command("close " + title_); }

 private:
  static void Command(const std::string& line) { demotest::CompositorCommand(line); }

  void PointAt(Point place) {
    Command("point " + std::to_string(place.x) + " " + std::to_string(place.y) + " " + title_);
    Sync();
  }

  // The module answers a sync once the commands before it are done and their events sent.
  void Sync() {
    const std::filesystem::path reply =
        std::filesystem::path(std::getenv("XDG_RUNTIME_DIR")) / ("ogl-programs-sync-" + std::to_string(++syncs_));
    Command("sync " + reply.string());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (!std::filesystem::exists(reply)) {
      if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("the compositor never answered a sync");
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::filesystem::remove(reply);
  }

  std::string title_;
  int syncs_ = 0;
};

}  // namespace

std::unique_ptr<Desktop> MakeWaylandDesktop(const std::string& title) {
  return std::make_unique<WaylandDesktop>(title);
}

}  // namespace userprograms
