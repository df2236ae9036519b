// The X11 desktop through the tests' probe: screen reads of the window (children and all),
// XTest for the keyboard and the mouse, and the requests a window manager's frame makes.
// Wine's top-level windows read the same way: the X window with the title is the client area.
#include <X11/keysym.h>

#include <stdexcept>
#include <thread>

#include "Desktop.h"
#include "XProbe.h"

namespace userprograms {
namespace {

class X11Desktop final : public Desktop {
 public:
  explicit X11Desktop(std::string title) : title_(std::move(title)) {}

  bool WaitForWindow(const std::string& title, std::chrono::milliseconds timeout) override {
    return xprobe::WaitForWindowByTitle(connection_.display(), title, timeout).has_value();
  }

  std::optional<demotest::Image> Look() override {
    const auto window = FindWindow();
    if (!window) return std::nullopt;
    const xprobe::Geometry size = xprobe::GeometryInParent(connection_.display(), *window);
    demotest::Image picture{size.width, size.height, {}};
    picture.rgb.reserve(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height) * 3);
    for (const xprobe::Rgb& pixel : xprobe::ScreenPixels(connection_.display(), *window)) {
      picture.rgb.insert(picture.rgb.end(),
                         {static_cast<std::uint8_t>(pixel.red), static_cast<std::uint8_t>(pixel.green),
                          static_cast<std::uint8_t>(pixel.blue)});
    }
    return picture;
  }

  [[nodiscard]] bool LooksAtClientArea() const override { return true; }

  void PressRedrawKey() override {
    // Without a window manager the keys go where the pointer is.
    PointAt({4, 4});
    xprobe::PressKeySymbol(connection_.display(), XK_r, true);
    xprobe::PressKeySymbol(connection_.display(), XK_r, false);
  }

  void Drag(Point from, Point to) override {
    constexpr int kSteps = 8;
    PointAt(from);
    xprobe::PressButton(connection_.display(), 1, true);
    for (int step = 1; step <= kSteps; ++step) {
      PointAt({from.x + (to.x - from.x) * step / kSteps, from.y + (to.y - from.y) * step / kSteps});
      std::this_thread::sleep_for(std::chrono::milliseconds(15));
    }
    xprobe::PressButton(connection_.display(), 1, false);
  }

  void ResizeClientArea(int width, int height) override {
    xprobe::Resize(connection_.display(), Found(), width, height);
  }

  void DragFrameCorner(int dx, int dy) override {
    // Openbox's corner grip: the end of the handle just below the client area.
    const xprobe::Geometry size = xprobe::GeometryInParent(connection_.display(), Found());
    const Point grip{size.width - 3, size.height + 3};
    Drag(grip, {grip.x + dx, grip.y + dy});
  }

  void Close() override { xprobe::SendDeleteWindow(connection_.display(), Found()); }

 private:
  std::optional<Window> FindWindow() { return xprobe::FindWindowByTitle(connection_.display(), title_); }
  Window Found() {
    const auto window = FindWindow();
    if (!window) throw std::runtime_error("no window \"" + title_ + "\"");
    return *window;
  }
  void PointAt(Point place) { xprobe::MovePointerTo(connection_.display(), Found(), place.x, place.y); }

  xprobe::Connection connection_;
  std::string title_;
};

}  // namespace

std::unique_ptr<Desktop> MakeX11Desktop(const std::string& title) { return std::make_unique<X11Desktop>(title); }

}  // namespace userprograms
