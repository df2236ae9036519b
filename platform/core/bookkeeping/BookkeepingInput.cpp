// The user's input in the books: the capture, the focus, the pointer's shape, the window the
// pointer is over, double clicks, and the queue that the loop delivers from.
#include <cstdlib>

#include "BookkeepingBackend.h"

namespace plat::core {
namespace {

// The double-click time and distance that Win32 has by default: the second press within
// 500 ms, inside a 4 by 4 pixel box around the first.
constexpr std::uint64_t kDoubleClickMs = 500;
constexpr int kDoubleClickHalfBox = 2;

// The place of a window's client origin on the screen, as the books have it.
TPoint ScreenOrigin(const WindowBook& windows, const WindowRecord& window) {
  TPoint origin;
  for (const WindowRecord* w = &window; w != nullptr; w = windows.Find(w->parent)) {
    origin.X += w->x;
    origin.Y += w->y;
  }
  return origin;
}

HWND TopLevelOf(const WindowBook& windows, HWND window) {
  const WindowRecord* w = windows.Find(window);
  while (w != nullptr && w->parent != 0) w = windows.Find(w->parent);
  return w != nullptr ? w->handle : 0;
}

}  // namespace

HWND BookkeepingBackend::SetCapture(HWND window) {
  if (windows_.Find(window) == nullptr) return 0;
  const HWND previous = capture_;
  capture_ = window;
  return previous;
}

bool BookkeepingBackend::ReleaseCapture() {
  capture_ = 0;
  // The pointer may have gone elsewhere while the capture held it.
  UpdateHover();
  return true;
}

HWND BookkeepingBackend::GetCapture() { return capture_; }

HWND BookkeepingBackend::SetFocus(HWND window) {
  if (window != 0 && windows_.Find(window) == nullptr) return 0;
  const HWND previous = focus_;
  if (window == previous) return previous;
  focus_ = window;
  FocusWindow(window);
  if (WindowRecord* old = windows_.Find(previous)) old->sink->FocusChanged(false);
  // The handler that heard the loss may have moved the focus on already.
  if (WindowRecord* now = windows_.Find(window); now != nullptr && focus_ == window) now->sink->FocusChanged(true);
  return previous;
}

HWND BookkeepingBackend::GetFocus() { return focus_; }

bool BookkeepingBackend::SetNativeWindowCursor(HWND window, int cursor) {
  WindowRecord* w = windows_.Find(window);
  if (w == nullptr) return false;
  w->cursor = cursor;
  ShowCursor(*w);
  return true;
}

void BookkeepingBackend::ForgetInput(HWND window) {
  input_.Forget(window);
  if (capture_ == window) capture_ = 0;
  if (focus_ == window) focus_ = 0;
  if (hover_ == window) hover_ = 0;
  if (pointerOver_ == window) pointerOver_ = 0;
  if (lastPress_ && lastPress_->window == window) lastPress_.reset();
}

bool BookkeepingBackend::RouteToCapture(HWND& window, int& x, int& y) const {
  const WindowRecord* from = windows_.Find(window);
  if (from == nullptr) return false;
  const WindowRecord* to = windows_.Find(capture_);
  if (to == nullptr || to == from) return true;
  const TPoint a = ScreenOrigin(windows_, *from);
  const TPoint b = ScreenOrigin(windows_, *to);
  x += a.X - b.X;
  y += a.Y - b.Y;
  window = capture_;
  return true;
}

bool BookkeepingBackend::IsDoubleClick(const WindowRecord& window, TMouseButton button, int x, int y,
                                       std::uint64_t time) const {
  if ((window.classStyle & CS_DBLCLKS) == 0 || !lastPress_ || lastPress_->doubled) return false;
  const Press& last = *lastPress_;
  return last.window == window.handle && last.button == button && time - last.time <= kDoubleClickMs &&
         std::abs(x - last.x) <= kDoubleClickHalfBox && std::abs(y - last.y) <= kDoubleClickHalfBox;
}

void BookkeepingBackend::QueueButton(HWND window, TMouseButton button, bool down, TShiftState shift, int x, int y,
                                     std::uint64_t timeMs) {
  if (!RouteToCapture(window, x, y)) return;
  // The pointer was here just before; a hint of a move before the press ends here.
  input_.Locate(window, x, y, down ? shift & ~ButtonShiftFlag(button) : shift | ButtonShiftFlag(button));
  if (down) {
    const bool doubled = IsDoubleClick(*windows_.Find(window), button, x, y, timeMs);
    if (doubled) shift |= ssDouble;
    lastPress_ = Press{window, button, x, y, timeMs, doubled};
  }
  InputEvent event{.kind = down ? InputEvent::Kind::ButtonDown : InputEvent::Kind::ButtonUp,
                   .window = window,
                   .shift = shift,
                   .x = x,
                   .y = y,
                   .button = button};
  input_.Push(event);
}

void BookkeepingBackend::QueueMove(HWND window, TShiftState shift, int x, int y, bool located) {
  if (!RouteToCapture(window, x, y)) return;
  input_.Push(
      InputEvent{.kind = InputEvent::Kind::Move, .window = window, .shift = shift, .x = x, .y = y, .located = located});
}

void BookkeepingBackend::QueueWheel(HWND window, bool horizontal, int delta, TShiftState shift, int x, int y) {
  if (!RouteToCapture(window, x, y)) return;
  input_.Locate(window, x, y, shift);
  input_.Push(InputEvent{.kind = InputEvent::Kind::Wheel,
                         .window = window,
                         .shift = shift,
                         .x = x,
                         .y = y,
                         .horizontal = horizontal,
                         .delta = delta});
}

void BookkeepingBackend::LocateMove(HWND window, TShiftState shift, int x, int y) {
  if (RouteToCapture(window, x, y)) input_.Locate(window, x, y, shift);
}

void BookkeepingBackend::QueuePointerOver(HWND window) {
  pointerOver_ = windows_.Find(window) != nullptr ? window : 0;
  // As on Win32, a window with the capture keeps the pointer until the capture ends.
  if (capture_ == 0) UpdateHover();
}

void BookkeepingBackend::UpdateHover() {
  if (hover_ == pointerOver_) return;
  if (hover_ != 0) input_.Push(InputEvent{.kind = InputEvent::Kind::Leave, .window = hover_});
  hover_ = pointerOver_;
  if (hover_ != 0) input_.Push(InputEvent{.kind = InputEvent::Kind::Enter, .window = hover_});
}

void BookkeepingBackend::QueueKey(HWND window, unsigned short key, bool down, TShiftState shift) {
  input_.Push(InputEvent{.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp,
                         .window = window,
                         .shift = shift,
                         .key = key});
}

void BookkeepingBackend::QueueChar(HWND window, char32_t character, bool typedByKey) {
  input_.Push(
      InputEvent{.kind = InputEvent::Kind::Char, .window = window, .character = character, .typedByKey = typedByKey});
}

// Keys go where the focus is when they are delivered: the release of a Tab that moved the
// focus belongs to the window that has it now.
WindowRecord* BookkeepingBackend::Target(const InputEvent& event) const {
  const bool key = event.kind == InputEvent::Kind::KeyDown || event.kind == InputEvent::Kind::KeyUp ||
                   event.kind == InputEvent::Kind::Char;
  if (!key) return windows_.Find(event.window);
  if (WindowRecord* focused = windows_.Find(focus_)) return focused;
  return windows_.Find(TopLevelOf(windows_, event.window));
}

bool BookkeepingBackend::DeliverInput() {
  while (const auto event = input_.Pop()) {
    WindowRecord* w = Target(*event);
    if (w == nullptr) continue;
    if (event->kind == InputEvent::Kind::Char && event->typedByKey && keyTaken_) continue;
    keyTaken_ = false;
    InputEvent delivered = *event;
    delivered.window = w->handle;
    if (!delivered.located) LocatePointer(delivered);
    if (delivered.kind == InputEvent::Kind::Move) movedAt_ = TimeNow();
    DispatchingInput(delivered);
    Send(*w, delivered);
    return true;
  }
  return false;
}

void BookkeepingBackend::Send(WindowRecord& window, const InputEvent& event) {
  WindowSink& sink = *window.sink;
  switch (event.kind) {
    case InputEvent::Kind::ButtonDown:
      sink.MouseDown(event.button, event.shift, event.x, event.y);
      break;
    case InputEvent::Kind::ButtonUp:
      sink.MouseUp(event.button, event.shift, event.x, event.y);
      break;
    case InputEvent::Kind::Move:
      sink.MouseMove(event.shift, event.x, event.y);
      break;
    case InputEvent::Kind::Wheel:
      sink.MouseWheel(event.horizontal, event.delta, event.shift, event.x, event.y);
      break;
    case InputEvent::Kind::Enter:
      sink.MouseEnter();
      break;
    case InputEvent::Kind::Leave:
      sink.MouseLeave();
      break;
    case InputEvent::Kind::KeyDown:
      keyTaken_ = sink.KeyDown(event.key, event.shift);
      break;
    case InputEvent::Kind::KeyUp:
      sink.KeyUp(event.key, event.shift);
      break;
    case InputEvent::Kind::Char:
      sink.Char(event.character);
      break;
  }
}

}  // namespace plat::core
