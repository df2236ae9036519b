// The contract suite's driver for the Wayland backend on a private headless weston that runs
// the tests' control module: the compositor does what a desktop and its user would (a close
// request, a configure, a size asked for; the pointer, its buttons and wheel, keys, through the
// module's seat) on commands written to its FIFO, and time is the real clock.
// The compositor knows windows by their titles, so a window the driver acts on is first
// given a title of its own, never used before: the windows of a backend that has just gone
// may still be on the compositor's books for a moment. It knows nothing of child windows: the
// pointer goes to their places in their top-level window, which the driver adds up from the
// bounds of the windows that the suite made.
#include <linux/input-event-codes.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "ContractDriver.h"
#include "platform/VirtualKeys.h"

namespace contract {
namespace {

// The Linux key code of a key of a US keyboard.
unsigned KeyCodeOf(unsigned short key) {
  // The letters' codes follow the keyboard's rows.
  constexpr const char* kRows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
  constexpr unsigned kRowStarts[] = {KEY_Q, KEY_A, KEY_Z};
  for (std::size_t row = 0; row < 3; ++row) {
    if (const char* at = std::strchr(kRows[row], key); at != nullptr && key != 0) {
      return kRowStarts[row] + static_cast<unsigned>(at - kRows[row]);
    }
  }
  if (key >= '1' && key <= '9') return KEY_1 + (key - '1');
  switch (key) {
    case '0':
      return KEY_0;
    case plat::VK_SHIFT:
      return KEY_LEFTSHIFT;
    case plat::VK_CONTROL:
      return KEY_LEFTCTRL;
    case plat::VK_MENU:
      return KEY_LEFTALT;
    case plat::VK_TAB:
      return KEY_TAB;
    case plat::VK_RETURN:
      return KEY_ENTER;
    case plat::VK_LEFT:
      return KEY_LEFT;
    default:
      throw std::logic_error("the driver has no key for virtual-key code " + std::to_string(key));
  }
}

class WaylandDriver final : public Driver {
 public:
  [[nodiscard]] std::string Name() const override { return "wayland"; }
  // The pointer goes where no window of the new backend will be.
  [[nodiscard]] std::unique_ptr<plat::Backend> MakeBackend() override {
    parents_.clear();
    pointerTitles_.clear();
    Command("park");
    return plat::CreateSystemBackend();
  }

  void RequestClose(plat::Backend& backend, plat::HWND window) override { Command("close " + Named(backend, window)); }
  void RequestCloseAfter(plat::Backend& backend, plat::HWND window, Milliseconds delay) override {
    const std::string command = "close " + Named(backend, window);
    std::thread([command, delay] {
      std::this_thread::sleep_for(delay);
      Command(command);
    }).detach();
  }
  // The compositor never asks for part of a window: a configure asks for a new frame of it all.
  void Expose(plat::Backend& backend, plat::HWND window, const plat::TRect& /*area*/) override {
    Command("configure " + Named(backend, window));
  }
  void DestroyBySystem(plat::Backend& /*backend*/, plat::HWND /*window*/) override {
    throw std::logic_error("no other program can destroy a window on Wayland");
  }
  void MoveBySystem(plat::Backend& backend, plat::HWND window, int /*x*/, int /*y*/, int width, int height) override {
    Command("resize " + std::to_string(width) + " " + std::to_string(height) + " " + Named(backend, window));
  }
  void Busy(plat::Backend& /*backend*/, Milliseconds duration) override { std::this_thread::sleep_for(duration); }
  [[nodiscard]] Milliseconds Now(plat::Backend& /*backend*/) override {
    return std::chrono::duration_cast<Milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
  }
  [[nodiscard]] std::optional<Milliseconds> ProcessorTime() override {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return std::chrono::duration_cast<Milliseconds>(std::chrono::seconds(now.tv_sec) +
                                                    std::chrono::nanoseconds(now.tv_nsec));
  }
  [[nodiscard]] bool SystemDestroysWindows() const override { return false; }
  [[nodiscard]] bool TellsTopLevelPlaces() const override { return false; }

  // Configures wait on the connection until the loop reads them.
  [[nodiscard]] bool QueuesMoves() const override { return true; }
  // The compositor tells a client nothing of where or how large it holds its windows, nor of
  // the limits it keeps them in: those cases skip.
  [[nodiscard]] bool ReadsSystemBounds() const override { return false; }
  [[nodiscard]] plat::TBounds SystemBounds(plat::Backend& /*backend*/, plat::HWND /*window*/) override { return {}; }
  [[nodiscard]] std::pair<plat::TSize, plat::TSize> SystemConstraints(plat::Backend& /*backend*/,
                                                                      plat::HWND /*window*/) override {
    return {};
  }
  // The output's scale is the compositor's, set when it starts (with-weston.sh --scale).
  [[nodiscard]] std::unique_ptr<plat::Backend> MakeBackendAtResolution(int /*dpi*/) override { return nullptr; }
  // The headless output that with-weston.sh starts.
  [[nodiscard]] plat::TBounds Screen() override { return plat::TBounds{0, 0, 1024, 768}; }

  void WindowMade(plat::HWND window, plat::HWND parent) override { parents_[window] = parent; }
  void MovePointer(plat::Backend& backend, plat::HWND window, int x, int y) override;
  // Linux's button codes come in the order of TMouseButton: left, right, middle, side, extra.
  void PressButton(plat::Backend& /*backend*/, plat::TMouseButton button, bool down) override {
    Command("button " + std::to_string(BTN_LEFT + button) + (down ? " 1" : " 0"));
    Sync();
  }
  // Wayland counts the wheel's steps down and to the right.
  void TurnWheel(plat::Backend& /*backend*/, int notches, bool horizontal) override {
    for (int i = 0; i < std::abs(notches); ++i) {
      const int step = (notches > 0) == horizontal ? 1 : -1;
      Command(std::string("wheel ") + (horizontal ? "h " : "v ") + std::to_string(step));
    }
    Sync();
  }
  void PressKey(plat::Backend& /*backend*/, unsigned short key, bool down) override {
    Command("key " + std::to_string(KeyCodeOf(key)) + (down ? " 1" : " 0"));
    Sync();
  }
  // The backend repeats a held key after the compositor's delay (400 ms in weston).
  void HoldKey(plat::Backend& backend, unsigned short key) override {
    PressKey(backend, key, true);
    std::this_thread::sleep_for(Milliseconds(900));
    PressKey(backend, key, false);
  }
  void TypeCharacter(plat::Backend& /*backend*/, char32_t character) override {
    std::ostringstream line;
    line << "type " << std::hex << static_cast<unsigned long>(character);
    Command(line.str());
    Sync();
  }
  [[nodiscard]] std::string CursorShown(plat::Backend& /*backend*/) override { return Ask("cursor"); }

 private:
  std::string Named(plat::Backend& backend, plat::HWND window) {
    const std::string title = "contract-" + std::to_string(++titles_);
    backend.SetNativeWindowText(window, title);
    pointerTitles_[window] = title;
    return title;
  }
  // The user's input has reached the compositor and its events are on their way to the
  // backend, which reads them when its loop runs next.
  void Sync() {
    if (Ask("sync") != "done") throw std::runtime_error("the compositor's input is out of step");
  }
  [[nodiscard]] std::string Ask(const std::string& command);
  // One line, written whole: the module reads lines, and lines this short are never split.
  static void Command(const std::string& line) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr) throw std::runtime_error("XDG_RUNTIME_DIR is not set");
    std::ofstream fifo(std::string(runtime) + "/ogl-weston-control");
    fifo << line << '\n' << std::flush;
    if (!fifo) throw std::runtime_error("the compositor's control FIFO cannot be written");
  }

  int titles_ = 0;
  std::map<plat::HWND, plat::HWND> parents_;
  std::map<plat::HWND, std::string> pointerTitles_;  // the title a top-level window has now
  int replies_ = 0;
};

// The place in the top-level window's client area, in the compositor's logical pixels.
void WaylandDriver::MovePointer(plat::Backend& backend, plat::HWND window, int x, int y) {
  plat::HWND top = window;
  for (auto it = parents_.find(top); it != parents_.end() && it->second != 0; it = parents_.find(top)) {
    const plat::TBounds bounds = backend.GetWindowBounds(top);
    x += bounds.Left;
    y += bounds.Top;
    top = it->second;
  }
  const auto titled = pointerTitles_.find(top);
  const std::string title = titled != pointerTitles_.end() ? titled->second : Named(backend, top);
  const double scale = backend.ScreenResolution() / 96.0;
  std::ostringstream line;
  line << "point " << x / scale << ' ' << y / scale << ' ' << title;
  Command(line.str());
  Sync();
}

// The module writes its answer to a file of its own once it has done the commands before.
std::string WaylandDriver::Ask(const std::string& command) {
  const std::filesystem::path reply =
      std::filesystem::path(std::getenv("XDG_RUNTIME_DIR")) / ("ogl-reply-" + std::to_string(++replies_));
  Command(command + " " + reply.string());
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!std::filesystem::exists(reply)) {
    if (std::chrono::steady_clock::now() > end) throw std::runtime_error("the compositor never answered " + command);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  std::ifstream file(reply);
  std::string answer;
  std::getline(file, answer);
  std::filesystem::remove(reply);
  return answer;
}

}  // namespace

Driver& TheDriver() {
  static WaylandDriver driver;
  return driver;
}

}  // namespace contract
