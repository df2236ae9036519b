// The testing backend's windows: made, destroyed, shown, moved and painted through the books,
// the window system's own events that a test injects, and the first paint of a window that
// comes into view; every call logged as it would read in code.
#include <array>
#include <cstdio>
#include <string>

#include "TestingLog.h"
#include "platform/testing/TestingBackend.h"

namespace plat::testing {
namespace {

std::string Hex(std::uint32_t value) {
  std::array<char, 16> buf{};
  std::snprintf(buf.data(), buf.size(), "0x%08X", value);
  return buf.data();
}

std::string Rect(const TRect* rect) {
  if (rect == nullptr) return "NULL";
  return "{" + Int(rect->Left) + ", " + Int(rect->Top) + ", " + Int(rect->Right) + ", " + Int(rect->Bottom) + "}";
}

std::string LongIndex(int index) {
  if (index == GWL_STYLE) return "GWL_STYLE";
  if (index == GWL_EXSTYLE) return "GWL_EXSTYLE";
  return Int(index);
}

}  // namespace

void TestingBackend::RequestClose(HWND window) { QueueClose(window); }

void TestingBackend::Expose(HWND window, const TRect& rect) { InvalidateRect(window, &rect, true); }

bool TestingBackend::SendPaletteChanged(HWND window, bool foreground) {
  NativeWindow* w = Find(window);
  return w != nullptr && w->sink->PaletteChanged(foreground);
}

void TestingBackend::DestroyBySystem(HWND window) {
  if (Find(window) != nullptr) Log([&] { return "DestroyedBySystem(" + Num(window) + ")"; });
  DestroyedBySystem(window);
}

HWND TestingBackend::CreateNativeWindow(const WindowParams& params, WindowSink& sink) {
  const HWND handle = Fail().createWindow ? 0 : BookkeepingBackend::CreateNativeWindow(params, sink);
  if (handle == 0) {
    Log([&] { return "CreateWindow(" + params.className + ") -> 0"; });
    return 0;
  }
  // A window that appears on the screen asks for its first paint, with its children.
  if (NativeWindow* w = Find(handle); w != nullptr && Windows().Viewable(*w)) InvalidateTree(handle);
  return handle;
}

std::unique_ptr<core::WindowRecord> TestingBackend::MakeWindow(const WindowParams& params) {
  std::unique_ptr<NativeWindow> w = NativeWindow::Make(nextWindow_++, params);
  Log([&] {
    return "CreateWindow(" + params.className + ", " + Int(params.x) + ", " + Int(params.y) + ", " + Int(params.width) +
           ", " + Int(params.height) + ", " + Num(params.parent) +
           (params.foreignParent != 0 ? ", inside " + Num(params.foreignParent) : "") + ") -> " + Num(w->handle);
  });
  return w;
}

void TestingBackend::DestroyNativeWindow(HWND window) {
  if (Find(window) != nullptr) Log([&] { return "DestroyWindow(" + Num(window) + ")"; });
  BookkeepingBackend::DestroyNativeWindow(window);
}

void TestingBackend::DestroyWindowTree(core::WindowRecord& /*root*/) {}

// A device context never given back stays counted after its window is gone.
void TestingBackend::ReleaseWindow(core::WindowRecord& window) {
  dcsOfDestroyedWindows_ += static_cast<NativeWindow&>(window).dcTaken;
}

void TestingBackend::ShowNativeWindow(HWND window, bool visible) {
  if (Find(window) != nullptr) Log([&] { return "ShowWindow(" + Num(window) + ", " + Bool(visible) + ")"; });
  BookkeepingBackend::ShowNativeWindow(window, visible);
}

void TestingBackend::ShowWindow(core::WindowRecord& window, bool visible) {
  const bool was = window.shown;
  window.shown = visible;
  if (visible && !was && Windows().Viewable(window)) InvalidateTree(window.handle);
}

void TestingBackend::MoveNativeWindow(HWND window, int x, int y, int width, int height) {
  if (Find(window) != nullptr) {
    Log([&] {
      return "MoveWindow(" + Num(window) + ", " + Int(x) + ", " + Int(y) + ", " + Int(width) + ", " + Int(height) + ")";
    });
  }
  BookkeepingBackend::MoveNativeWindow(window, x, y, width, height);
}

void TestingBackend::MoveWindow(core::WindowRecord& /*window*/) {}

void TestingBackend::SetNativeWindowText(HWND window, std::string_view text) {
  NativeWindow* w = Find(window);
  if (w == nullptr) return;
  Log([&] { return "SetWindowText(" + Num(window) + ", " + std::string(text) + ")"; });
  w->params.caption = text;
}

std::uint32_t TestingBackend::GetWindowLongA(HWND window, int index) {
  const std::uint32_t value = BookkeepingBackend::GetWindowLongA(window, index);
  Log([&] { return "GetWindowLongA(" + Num(window) + ", " + LongIndex(index) + ") -> " + Hex(value); });
  return value;
}

std::uint32_t TestingBackend::SetWindowLongA(HWND window, int index, std::uint32_t value) {
  Log([&] { return "SetWindowLongA(" + Num(window) + ", " + LongIndex(index) + ", " + Hex(value) + ")"; });
  return BookkeepingBackend::SetWindowLongA(window, index, value);
}

bool TestingBackend::InvalidateRect(HWND window, const TRect* rect, bool erase) {
  Log([&] { return "InvalidateRect(" + Num(window) + ", " + Rect(rect) + ", " + Bool(erase) + ")"; });
  return BookkeepingBackend::InvalidateRect(window, rect, erase);
}

HDC TestingBackend::BeginPaint(HWND window) {
  if (Find(window) != nullptr) {
    Log([&] { return "BeginPaint(" + Num(window) + ") -> " + Num(NativeWindow::DCOf(window)); });
  }
  return BookkeepingBackend::BeginPaint(window);
}

void TestingBackend::EndPaint(HWND window) {
  Log([&] { return "EndPaint(" + Num(window) + ")"; });
  BookkeepingBackend::EndPaint(window);
}

void TestingBackend::FillRect(HDC dc, const TRect& rect, TColor rgb) {
  Log([&] { return "FillRect(" + Num(dc) + ", " + Rect(&rect) + ", " + Hex(rgb) + ")"; });
}

}  // namespace plat::testing
