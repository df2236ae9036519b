// The error report's box on Wayland: a top-level window of its own, its role the shell's,
// titled with the caption, the text and an OK button drawn with cairo in shared memory. It is
// dismissed by the compositor's close request (the frame's close button), a click on OK (the
// left button pressed and released over it), and Enter or Escape while it has the keyboard.
// The backend runs the loop and its seat hands the box the input at its surface.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ClientLibrary.h"
#include "WaylandCanvas.h"
#include "WaylandShell.h"

namespace plat::wayland {

class MessageBoxWindow final : public ShellEvents {
 public:
  // Makes and maps the box; the compositor places it.
  MessageBoxWindow(Shell& shell, wl_compositor* compositor, wl_shm* shm, std::string_view text,
                   std::string_view caption, const std::string& appId);
  ~MessageBoxWindow();
  MessageBoxWindow(const MessageBoxWindow&) = delete;
  MessageBoxWindow& operator=(const MessageBoxWindow&) = delete;

  [[nodiscard]] bool Dismissed() const { return dismissed_; }

  // What the box's role reports.
  void Configure(const ShellConfigure& configure) override;
  void Close() override { dismissed_ = true; }
  void DecorationsDrawn() override { wl_surface_commit(surface_); }

  // The seat's input at the box's surface, in its logical pixels; keys by virtual-key code.
  [[nodiscard]] wl_surface* Surface() const { return surface_; }
  void PointerAt(double x, double y);
  void LeftButton(bool down);
  void KeyPressed(unsigned short key);

 private:
  void Measure();
  void Draw();
  [[nodiscard]] bool OverButton() const;

  wl_shm* shm_;
  std::vector<std::string> lines_;
  wl_surface* surface_ = nullptr;
  std::unique_ptr<ShellFrame> frame_;
  Canvas canvas_;
  int width_ = 0;
  int height_ = 0;
  double lineHeight_ = 0;
  double ascent_ = 0;
  double buttonTop_ = 0;
  double pointerX_ = -1;
  double pointerY_ = -1;
  bool pressed_ = false;  // the left button went down over OK
  bool dismissed_ = false;
};

}  // namespace plat::wayland
