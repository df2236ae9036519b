// Windows in the books: creation with the checks the window system makes, destruction in
// its order, showing, moving, style words, update regions and the paint bracket.
#include <utility>

#include "BookkeepingBackend.h"

namespace plat::core {

HWND BookkeepingBackend::CreateNativeWindow(const WindowParams& params, WindowSink& sink) {
  // As Win32: a child needs a parent that exists, and a window with a parent is a child.
  const bool child = (params.style & WS_CHILD) != 0;
  const bool hosted = params.foreignParent != 0;
  if (hosted && (params.parent != 0 || !HostsForeignWindows())) return 0;
  if (child != (params.parent != 0 || hosted)) return 0;
  if (params.parent != 0 && windows_.Find(params.parent) == nullptr) return 0;
  std::unique_ptr<WindowRecord> made = MakeWindow(params);
  if (made == nullptr) return 0;
  made->parent = params.parent;
  made->foreignParent = params.foreignParent;
  made->sink = &sink;
  made->style = params.style;
  made->exStyle = params.exStyle;
  made->classStyle = params.classStyle;
  made->x = params.x == CW_USEDEFAULT ? 0 : params.x;
  made->y = params.x == CW_USEDEFAULT ? 0 : params.y;
  made->width = params.width;
  made->height = params.height;
  if (made->dc == 0) made->dc = nextDC_++;
  made->selectedPalette = palettes_.Default();
  ClampToSystem(*made);
  WindowRecord& added = windows_.Add(std::move(made));
  WindowMade(added, params);
  const HWND handle = added.handle;
  sink.Created(handle);
  return handle;
}

void BookkeepingBackend::DestroyNativeWindow(HWND window) { ForgetTree(window, true); }

void BookkeepingBackend::DestroyedBySystem(HWND window) { ForgetTree(window, false); }

void BookkeepingBackend::ForgetTree(HWND window, bool destroyNative) {
  if (windows_.Find(window) == nullptr) return;
  // Handles, not records, are kept across the handlers: any of them may destroy part of the tree,
  // so each handle is looked up again.
  const std::vector<HWND> doomed = windows_.Subtree(window);
  for (const HWND each : doomed) {
    if (WindowRecord* w = windows_.Find(each)) w->sink->Destroying();
  }
  // A Destroying handler may have destroyed the window already.
  WindowRecord* root = windows_.Find(window);
  if (root == nullptr) return;
  if (destroyNative) DestroyWindowTree(*root);
  // Windows that a handler destroyed meanwhile are skipped below, so their sinks do not hear
  // Destroyed twice.
  std::vector<WindowSink*> sinks;
  for (const HWND each : doomed) {
    WindowRecord* w = windows_.Find(each);
    if (w == nullptr) continue;
    sinks.push_back(w->sink);
    ReleaseWindow(*w);
    std::erase(closeRequests_, each);
    ForgetInput(each);
    windows_.Remove(each);
  }
  // Runs backwards: sinks collected as A, B, C hear it as C, B, A.
  for (auto it = sinks.rbegin(); it != sinks.rend(); ++it) (*it)->Destroyed();
}

void BookkeepingBackend::ShowNativeWindow(HWND window, bool visible) {
  WindowRecord* w = windows_.Find(window);
  if (w == nullptr) return;
  const bool appears = visible && (w->style & WS_VISIBLE) == 0;
  w->style = visible ? w->style | WS_VISIBLE : w->style & ~WS_VISIBLE;
  ShowWindow(*w, visible);
  // As on Win32, a top-level window that appears is activated and takes the focus; one
  // inside a host's window leaves the focus to the host until the user clicks it.
  if (appears && w->parent == 0 && w->foreignParent == 0) SetFocus(window);
}

void BookkeepingBackend::MoveNativeWindow(HWND window, int x, int y, int width, int height) {
  WindowRecord* w = windows_.Find(window);
  if (w == nullptr) return;
  // The arguments are outer bounds, the record holds the client area. With a frame of 4, 24, 4, 4
  // (left, top, right, bottom), 100, 100, 300, 200 becomes 104, 124, 292, 172.
  const TBounds client = ClientOf(*w, TBounds{x, y, width, height});
  const int oldWidth = w->width;
  const int oldHeight = w->height;
  w->x = client.Left;
  w->y = client.Top;
  w->width = client.Width;
  w->height = client.Height;
  ClampToSystem(*w);
  // Compared after clamping, so a request that is clamped back to the old size causes no repaint.
  const bool resized = w->width != oldWidth || w->height != oldHeight;
  MoveWindow(*w);
  if (resized && (w->classStyle & (CS_HREDRAW | CS_VREDRAW)) != 0) InvalidateWhole(*w, true);
}

TRect BookkeepingBackend::GetClientRect(HWND window) {
  const WindowRecord* w = windows_.Find(window);
  return w == nullptr ? TRect{} : TRect{0, 0, w->width, w->height};
}

std::uint32_t BookkeepingBackend::GetWindowLongA(HWND window, int index) {
  const WindowRecord* w = windows_.Find(window);
  if (w == nullptr) return 0;
  return index == GWL_STYLE ? w->style : index == GWL_EXSTYLE ? w->exStyle : 0;
}

// Returns the previous word, or 0 for an unknown window or index.
std::uint32_t BookkeepingBackend::SetWindowLongA(HWND window, int index, std::uint32_t value) {
  WindowRecord* w = windows_.Find(window);
  if (w == nullptr) return 0;
  std::uint32_t* word = index == GWL_STYLE ? &w->style : index == GWL_EXSTYLE ? &w->exStyle : nullptr;
  return word == nullptr ? 0 : std::exchange(*word, value);
}

bool BookkeepingBackend::InvalidateRect(HWND window, const TRect* rect, bool erase) {
  WindowRecord* w = windows_.Find(window);
  if (w == nullptr) return false;
  w->update.Add(rect != nullptr ? *rect : TRect{0, 0, w->width, w->height}, w->width, w->height, erase);
  return true;
}

void BookkeepingBackend::InvalidateWhole(WindowRecord& window, bool erase) {
  window.update.Add(TRect{0, 0, window.width, window.height}, window.width, window.height, erase);
}

void BookkeepingBackend::InvalidateTree(HWND root) {
  for (const HWND each : windows_.Subtree(root)) {
    if (WindowRecord* w = windows_.Find(each)) InvalidateWhole(*w, true);
  }
}

HDC BookkeepingBackend::BeginPaint(HWND window) {
  WindowRecord* w = windows_.Find(window);
  if (w == nullptr) return 0;
  // DeliverPaint compares this count to tell whether the sink painted.
  ++w->paintsBegun;
  if (w->update.Take()) w->sink->EraseBackground(w->dc);
  return w->dc;
}

// The region was validated when the paint began; what was invalidated since stays.
void BookkeepingBackend::EndPaint(HWND /*window*/) {}

}  // namespace plat::core
