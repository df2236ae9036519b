// What the contract suite needs from a window system beyond the seam itself: a backend to
// test, and the user's or the window system's own actions (a close box, an uncovered
// window, a frame dragged) done through that system where it has them. Each backend's
// program links the suite and one driver, which defines TheDriver().
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/Backend.h"

namespace contract {

using Milliseconds = std::chrono::milliseconds;

class Driver {
 public:
  virtual ~Driver() = default;

  [[nodiscard]] virtual std::string Name() const = 0;
  [[nodiscard]] virtual std::unique_ptr<plat::Backend> MakeBackend() = 0;

  // The user asks to close a top-level window, now or after `delay` (from another thread
  // where the system has threads, so that the loop is asleep when it comes).
  virtual void RequestClose(plat::Backend& backend, plat::HWND window) = 0;
  virtual void RequestCloseAfter(plat::Backend& backend, plat::HWND window, Milliseconds delay) = 0;
  // The window system asks for `area` of a shown window to be drawn again, as uncovering it does.
  virtual void Expose(plat::Backend& backend, plat::HWND window, const plat::TRect& area) = 0;
  // Another program (or the window system) destroys a window behind the program's back.
  virtual void DestroyBySystem(plat::Backend& backend, plat::HWND window) = 0;
  // The window system (a window manager, the user) moves and resizes a top-level window.
  virtual void MoveBySystem(plat::Backend& backend, plat::HWND window, int x, int y, int width, int height) = 0;

  // The program is busy for `duration` outside the loop, as inside a long handler.
  virtual void Busy(plat::Backend& backend, Milliseconds duration) = 0;
  // Time as the loop of `backend` counts it.
  [[nodiscard]] virtual Milliseconds Now(plat::Backend& backend) = 0;
  // The processor time the process has used, where the system tells it.
  [[nodiscard]] virtual std::optional<Milliseconds> ProcessorTime() = 0;
  // Whether the backend answers from the books alone: then every count is exact.
  [[nodiscard]] virtual bool Deterministic() const { return false; }

  // --- Layout and the top-level window.
  // Whether moves by the system wait in a queue until the loop reads them (X11, testing),
  // rather than being sent to the window at once (Win32).
  [[nodiscard]] virtual bool QueuesMoves() const = 0;
  // Whether SystemBounds and SystemConstraints can read the window system at all.
  [[nodiscard]] virtual bool ReadsSystemBounds() const { return true; }
  // The bounds of a window as the window system itself holds them, read past the backend.
  [[nodiscard]] virtual plat::TBounds SystemBounds(plat::Backend& backend, plat::HWND window) = 0;
  // The outer minimum and maximum sizes that the window system keeps a top-level window in.
  [[nodiscard]] virtual std::pair<plat::TSize, plat::TSize> SystemConstraints(plat::Backend& backend,
                                                                              plat::HWND window) = 0;
  // A second backend on a screen set to `dpi` pixels per inch; nullptr where a test cannot
  // set the system's resolution.
  [[nodiscard]] virtual std::unique_ptr<plat::Backend> MakeBackendAtResolution(int dpi) = 0;
  // The screen that a full-screen window covers.
  [[nodiscard]] virtual plat::TBounds Screen() = 0;

  // --- What some window systems do not do.

  // Whether another program can destroy the program's windows (never on Wayland, where
  // a client's surfaces are its own).
  [[nodiscard]] virtual bool SystemDestroysWindows() const { return true; }
  // Whether the program learns where the window system puts a top-level window (never on
  // Wayland, whose clients know only sizes; the window keeps the place the program gave it).
  [[nodiscard]] virtual bool TellsTopLevelPlaces() const { return true; }
  // Whether another toolkit's loop can drive the backend's (not yet on Wayland and Win32).
  [[nodiscard]] virtual bool DrivenByHost() const { return true; }

  // --- Input.
  // The user's input, through the system's own input where it has it; each call returns once
  // the system has taken it, so that what a test does next comes after it. The pointer goes
  // over (x, y) of a window's client area; buttons, the wheel (notches away from the user or
  // to the right) and keys act where it is.
  virtual void MovePointer(plat::Backend& backend, plat::HWND window, int x, int y) = 0;
  virtual void PressButton(plat::Backend& backend, plat::TMouseButton button, bool down) = 0;
  virtual void TurnWheel(plat::Backend& backend, int notches, bool horizontal) = 0;
  // A key of a US keyboard, by its virtual-key code.
  virtual void PressKey(plat::Backend& backend, unsigned short key, bool down) = 0;
  // Presses a key and holds it until the system has repeated it, then releases it.
  virtual void HoldKey(plat::Backend& backend, unsigned short key) = 0;
  // Types a character that no key of the keyboard has, as an input method does.
  virtual void TypeCharacter(plat::Backend& backend, char32_t character) = 0;
  // What tells the pointer's shape on the screen now from another: equal for the same
  // shape, "none" when no pointer is shown.
  [[nodiscard]] virtual std::string CursorShown(plat::Backend& backend) = 0;
  // Whether the window system has input of its own that the methods above make; where it has
  // none, the cases that need it skip.
  [[nodiscard]] virtual bool MakesUserInput() const { return true; }
  // The suite made `window` in `parent` (0: a top-level window), for a driver whose window
  // system cannot say where a child window lies (Wayland's compositor knows only surfaces).
  virtual void WindowMade(plat::HWND /*window*/, plat::HWND /*parent*/) {}
};

// A driver of a backend that no user's input reaches.
class DriverWithoutUserInput : public Driver {
 public:
  void MovePointer(plat::Backend& /*backend*/, plat::HWND /*window*/, int /*x*/, int /*y*/) override { Refuse(); }
  void PressButton(plat::Backend& /*backend*/, plat::TMouseButton /*button*/, bool /*down*/) override { Refuse(); }
  void TurnWheel(plat::Backend& /*backend*/, int /*notches*/, bool /*horizontal*/) override { Refuse(); }
  void PressKey(plat::Backend& /*backend*/, unsigned short /*key*/, bool /*down*/) override { Refuse(); }
  void HoldKey(plat::Backend& /*backend*/, unsigned short /*key*/) override { Refuse(); }
  void TypeCharacter(plat::Backend& /*backend*/, char32_t /*character*/) override { Refuse(); }
  [[nodiscard]] std::string CursorShown(plat::Backend& /*backend*/) override {
    Refuse();
    return {};
  }
  [[nodiscard]] bool MakesUserInput() const override { return false; }

 private:
  [[noreturn]] void Refuse() const { throw std::logic_error(Name() + " has no user's input to make"); }
};

Driver& TheDriver();

}  // namespace contract
