// The in-memory window system of the unit tests. Every call is logged as it would read in
// code; the loop is the core's, and its wait moves the manual clock to the next tick or
// scheduled moment.
#include "platform/testing/TestingBackend.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>
#include <stdexcept>
#include <utility>

#include "TestingLog.h"
#include "platform/testing/CallLog.h"

namespace plat::testing {
namespace {

// Every window has exactly one device context of its own; its handle is derived from the
// window's, so logs read the same in every run.
constexpr HDC kDCBase = 1000;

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

Display Display::TrueColor() {
  Display d;
  d.format.nSize = sizeof(PixelFormatDescriptor);
  d.format.nVersion = 1;
  d.format.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  d.format.iPixelType = PFD_TYPE_RGBA;
  d.format.cColorBits = 24;
  d.format.cRedBits = 8;
  d.format.cRedShift = 16;
  d.format.cGreenBits = 8;
  d.format.cGreenShift = 8;
  d.format.cBlueBits = 8;
  d.format.cBlueShift = 0;
  d.format.cDepthBits = 24;
  return d;
}

Display Display::Palette8(std::uint8_t redBits, std::uint8_t redShift, std::uint8_t greenBits, std::uint8_t greenShift,
                          std::uint8_t blueBits, std::uint8_t blueShift) {
  Display d;
  d.format.nSize = sizeof(PixelFormatDescriptor);
  d.format.nVersion = 1;
  d.format.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER | PFD_NEED_PALETTE;
  d.format.iPixelType = PFD_TYPE_RGBA;
  d.format.cColorBits = 8;
  d.format.cRedBits = redBits;
  d.format.cRedShift = redShift;
  d.format.cGreenBits = greenBits;
  d.format.cGreenShift = greenShift;
  d.format.cBlueBits = blueBits;
  d.format.cBlueShift = blueShift;
  d.format.cDepthBits = 16;
  return d;
}

TestingBackend::TestingBackend(Display display)
    : BookkeepingBackend(4001, kDefaultPalette), display_(display), gl_(display.format) {}

TestingBackend::~TestingBackend() = default;

void TestingBackend::At(std::uint64_t time, std::function<void()> action) {
  scheduled_.push_back({time, std::move(action)});
}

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

const NativeWindow* TestingBackend::Window(HWND window) const { return Find(window); }

std::vector<HWND> TestingBackend::LiveWindows() const {
  std::vector<HWND> out;
  for (const core::WindowRecord* w : Windows().InCreationOrder()) out.push_back(w->handle);
  return out;
}

std::optional<LogPalette> TestingBackend::PaletteContents(HPALETTE palette) const {
  const LogPalette* contents = Palettes().Contents(palette);
  if (contents == nullptr) return std::nullopt;
  return *contents;
}

int TestingBackend::TakenDCs() const {
  int taken = dcsOfDestroyedWindows_;
  for (const core::WindowRecord* w : Windows().InCreationOrder()) taken += static_cast<const NativeWindow*>(w)->dcTaken;
  return taken;
}

NativeWindow* TestingBackend::Find(HWND window) const { return static_cast<NativeWindow*>(Windows().Find(window)); }

NativeWindow* TestingBackend::FindByDC(HDC dc) const { return static_cast<NativeWindow*>(Windows().FindByDC(dc)); }

HWND TestingBackend::CreateNativeWindow(const WindowParams& params, WindowSink& sink) {
  const HWND handle = failures_.createWindow ? 0 : BookkeepingBackend::CreateNativeWindow(params, sink);
  if (handle == 0) {
    Log([&] { return "CreateWindow(" + params.className + ") -> 0"; });
    return 0;
  }
  // A window that appears on the screen asks for its first paint, with its children.
  if (NativeWindow* w = Find(handle); w != nullptr && Windows().Viewable(*w)) InvalidateTree(handle);
  return handle;
}

std::unique_ptr<core::WindowRecord> TestingBackend::MakeWindow(const WindowParams& params) {
  auto w = std::make_unique<NativeWindow>();
  w->handle = nextWindow_++;
  w->dc = kDCBase + w->handle;
  w->params = params;
  w->shown = (params.style & WS_VISIBLE) != 0;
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
  if (Find(window) != nullptr) Log([&] { return "BeginPaint(" + Num(window) + ") -> " + Num(kDCBase + window); });
  return BookkeepingBackend::BeginPaint(window);
}

void TestingBackend::EndPaint(HWND window) {
  Log([&] { return "EndPaint(" + Num(window) + ")"; });
  BookkeepingBackend::EndPaint(window);
}

void TestingBackend::FillRect(HDC dc, const TRect& rect, TColor rgb) {
  Log([&] { return "FillRect(" + Num(dc) + ", " + Rect(&rect) + ", " + Hex(rgb) + ")"; });
}

void TestingBackend::Dispatching(Dispatch what, std::uintptr_t id) {
  switch (what) {
    case Dispatch::Quit:
      Log([] { return std::string("Quit"); });
      break;
    case Dispatch::Close:
      Log([&] { return "Close(" + Num(id) + ")"; });
      break;
    case Dispatch::Paint:
      Log([&] { return "Paint(" + Num(id) + ")"; });
      break;
    case Dispatch::Tick:
      Log([&] { return "Tick(" + Num(id) + ")"; });
      break;
    case Dispatch::Bounds:
      Log([&] { return "Bounds(" + Num(id) + ")"; });
      break;
  }
}

void TestingBackend::Wait(std::optional<Time> until) {
  std::optional<std::uint64_t> next;
  if (until) next = static_cast<std::uint64_t>(std::chrono::ceil<std::chrono::milliseconds>(*until).count());
  for (const auto& s : scheduled_) next = std::min(next.value_or(s.time), s.time);
  if (!next) throw std::logic_error("the message loop would wait for ever: no timer runs and nothing is scheduled");
  ++waits_;
  now_ = std::max(now_, *next);
  Log([&] { return "Wait(" + Num(now_) + ")"; });
  std::vector<Scheduled> due;
  std::erase_if(scheduled_, [&](Scheduled& s) {
    if (s.time > now_) return false;
    due.push_back(std::move(s));
    return true;
  });
  for (auto& s : due) s.action();
}

TestingBackend::Time TestingBackend::TimeNow() { return std::chrono::milliseconds(now_); }

void TestingBackend::PostQuitMessage(int exitCode) {
  Log([&] { return "PostQuitMessage(" + Int(exitCode) + ")"; });
  BookkeepingBackend::PostQuitMessage(exitCode);
}

TimerId TestingBackend::SetTimer(TimerSink& sink, unsigned interval) {
  if (failures_.setTimer) {
    Log([&] { return "SetTimer(" + Num(interval) + ") -> 0"; });
    return 0;
  }
  const TimerId id = BookkeepingBackend::SetTimer(sink, interval);
  Log([&] { return "SetTimer(" + Num(interval) + ") -> " + Num(id); });
  return id;
}

void TestingBackend::KillTimer(TimerId timer) {
  Log([&] { return "KillTimer(" + Num(timer) + ")"; });
  BookkeepingBackend::KillTimer(timer);
}

void TestingBackend::ShowMessageBox(std::string_view text, std::string_view /*caption*/) {
  Log([&] { return "MessageBox(" + std::string(text) + ")"; });
  messageBoxes_.emplace_back(text);
}

HDC TestingBackend::GetDC(HWND window) {
  NativeWindow* w = Find(window);
  if (failures_.getDC || w == nullptr) {
    Log([&] { return "GetDC(" + Num(window) + ") -> 0"; });
    return 0;
  }
  ++w->dcTaken;
  const HDC dc = kDCBase + window;
  Log([&] { return "GetDC(" + Num(window) + ") -> " + Num(dc); });
  return dc;
}

int TestingBackend::ReleaseDC(HWND window, HDC dc) {
  Log([&] { return "ReleaseDC(" + Num(window) + ", " + Num(dc) + ")"; });
  NativeWindow* w = Find(window);
  if (w == nullptr || dc != kDCBase + window) return 0;
  // A window's own device context is always "released"; the count shows what was not.
  if (w->dcTaken > 0) --w->dcTaken;
  return 1;
}

int TestingBackend::DescribePixelFormat(HDC dc, int format, unsigned size, PixelFormatDescriptor* descriptor) {
  Log([&] { return "DescribePixelFormat(" + Num(dc) + ", " + Int(format) + ", " + Num(size) + ")"; });
  if (FindByDC(dc) == nullptr) return 0;
  if (descriptor == nullptr) return gl_.FormatCount();
  if (Format(format) == nullptr || size < sizeof(PixelFormatDescriptor)) return 0;
  *descriptor = Format(format)->descriptor;
  return gl_.FormatCount();
}

int TestingBackend::ChoosePixelFormat(HDC dc, const PixelFormatDescriptor* descriptor) {
  if (descriptor != nullptr) lastChosen_ = *descriptor;
  const int format = failures_.choosePixelFormat ? 0 : 1;
  Log([&] { return "ChoosePixelFormat(" + Num(dc) + ") -> " + Int(format); });
  return format;
}

bool TestingBackend::SetPixelFormat(HDC dc, int format, const PixelFormatDescriptor* descriptor) {
  Log([&] { return "SetPixelFormat(" + Num(dc) + ", " + Int(format) + ")"; });
  return BookkeepingBackend::SetPixelFormat(dc, format, descriptor);
}

bool TestingBackend::TakePixelFormat(core::WindowRecord& /*window*/, int format) {
  return !failures_.setPixelFormat && Format(format) != nullptr;
}

HPALETTE TestingBackend::CreatePalette(const LogPalette* palette) {
  if (failures_.createPalette || palette == nullptr) {
    Log([&] { return "CreatePalette() -> 0"; });
    return 0;
  }
  const HPALETTE handle = BookkeepingBackend::CreatePalette(palette);
  Log([&] { return "CreatePalette(" + Num(palette->palNumEntries) + ") -> " + Num(handle); });
  return handle;
}

HPALETTE TestingBackend::SelectPalette(HDC dc, HPALETTE palette, bool forceBackground) {
  Log([&] { return "SelectPalette(" + Num(dc) + ", " + Num(palette) + ", " + Bool(forceBackground) + ")"; });
  return BookkeepingBackend::SelectPalette(dc, palette, forceBackground);
}

unsigned TestingBackend::RealizePalette(HDC dc) {
  Log([&] { return "RealizePalette(" + Num(dc) + ")"; });
  return BookkeepingBackend::RealizePalette(dc);
}

bool TestingBackend::DeleteObject(HPALETTE object) {
  Log([&] { return "DeleteObject(" + Num(object) + ")"; });
  return BookkeepingBackend::DeleteObject(object);
}

HGLRC TestingBackend::wglCreateContext(HDC dc) {
  if (failures_.createContext || FindByDC(dc) == nullptr) {
    Log([&] { return "wglCreateContext(" + Num(dc) + ") -> 0"; });
    return 0;
  }
  const HGLRC context = gl_.CreateContext(dc);
  Log([&] { return "wglCreateContext(" + Num(dc) + ") -> " + Num(context); });
  return context;
}

bool TestingBackend::wglDeleteContext(HGLRC context) {
  Log([&] { return "wglDeleteContext(" + Num(context) + ")"; });
  return gl_.DeleteContext(context);
}

bool TestingBackend::wglMakeCurrent(HDC dc, HGLRC context) {
  Log([&] { return "wglMakeCurrent(" + Num(dc) + ", " + Num(context) + ")"; });
  return gl_.MakeCurrent(dc, context, failures_.makeCurrent || FindByDC(dc) == nullptr);
}

HGLRC TestingBackend::wglGetCurrentContext() {
  Log([&] { return "wglGetCurrentContext() -> " + Num(gl_.Current()); });
  return gl_.Current();
}

bool TestingBackend::SwapBuffers(HDC dc) {
  Log([&] { return "SwapBuffers(" + Num(dc) + ")"; });
  return FindByDC(dc) != nullptr;
}

}  // namespace plat::testing

namespace plat {

// Test programs link this backend as their window system.
std::unique_ptr<Backend> CreateSystemBackend() { return std::make_unique<testing::TestingBackend>(); }

}  // namespace plat
