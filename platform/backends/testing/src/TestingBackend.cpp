// The in-memory window system of the unit tests. Every call is logged as it would read in
// code; the loop is deterministic: posted closes, then paints, then due timers, then a wait
// that moves the manual clock to the next scheduled moment.
#include "platform/testing/TestingBackend.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>
#include <stdexcept>

#include "platform/testing/CallLog.h"

namespace plat::testing {
namespace {

// Every window has exactly one device context of its own; its handle is derived from the
// window's, so logs read the same in every run.
constexpr HDC kDCBase = 1000;

// Builds the entry only while the log records, so that a test can watch allocations.
template <class MakeEntry>
void Log(MakeEntry&& make) {
  if (CallLog::Instance().Recording()) CallLog::Instance().Add(make());
}

std::string Num(std::uintmax_t value) { return std::to_string(value); }
std::string Int(long long value) { return std::to_string(value); }

// Pads to eight digits, so 255 reads "0x000000FF"; those ten characters and the terminator fit the
// buffer.
std::string Hex(std::uint32_t value) {
  std::array<char, 16> buf{};
  std::snprintf(buf.data(), buf.size(), "0x%08X", value);
  return buf.data();
}

std::string Bool(bool value) { return value ? "true" : "false"; }

std::string Rect(const TRect* rect) {
  if (rect == nullptr) return "NULL";
  return "{" + Int(rect->Left) + ", " + Int(rect->Top) + ", " + Int(rect->Right) + ", " + Int(rect->Bottom) + "}";
}

// Two indexes have a name in the log; another one is shown as its number.
std::string LongIndex(int index) {
  if (index == GWL_STYLE) return "GWL_STYLE";
  if (index == GWL_EXSTYLE) return "GWL_EXSTYLE";
  return Int(index);
}

// The far edge of a window, kept within int: descriptions may place windows anywhere.
int FarEdge(int origin, int extent) {
  const long long edge = static_cast<long long>(origin) + extent;
  return static_cast<int>(
      std::clamp<long long>(edge, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

TRect Union(const TRect& a, const TRect& b) {
  return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right), std::max(a.Bottom, b.Bottom)};
}

}  // namespace

// Red lies in bits 16 to 23, green in 8 to 15 and blue in 0 to 7. PFD_NEED_PALETTE stays unset,
// which is what tells this display apart from Palette8 for code that decides whether to make a
// palette.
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

// The caller chooses how the eight bits are divided: widths 3, 3, 2 with shifts 0, 3, 6 put red in
// bits 0 to 2, green in 3 to 5 and blue in 6 and 7. The widths and shifts are stored as given,
// without a check that they fit or do not overlap.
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

TestingBackend::TestingBackend(Display display) : display_(display) {}

TestingBackend::~TestingBackend() = default;

// Only stores the action; Wait runs it once the clock has reached its time. A time that has
// already passed is due at the next Wait and does not turn the clock back.
void TestingBackend::At(std::uint64_t time, std::function<void()> action) {
  scheduled_.push_back({time, std::move(action)});
}

void TestingBackend::RequestClose(HWND window) { closeRequests_.push_back(window); }

// Takes the same path as a program's own InvalidateRect, so an exposure leaves the same log entry.
void TestingBackend::Expose(HWND window, const TRect& rect) { InvalidateRect(window, &rect, true); }

// Calls the window's sink directly, without queueing, and hands back its answer; an unknown window
// gives false.
bool TestingBackend::SendPaletteChanged(HWND window, bool foreground) {
  NativeWindow* w = Find(window);
  return w != nullptr && w->sink->PaletteChanged(foreground);
}

const NativeWindow* TestingBackend::Window(HWND window) const {
  const auto it = windows_.find(window);
  return it == windows_.end() || !it->second.alive ? nullptr : &it->second;
}

std::vector<HWND> TestingBackend::LiveWindows() const {
  std::vector<HWND> out;
  for (HWND h : order_) {
    if (windows_.at(h).alive) out.push_back(h);
  }
  return out;
}

// Returns a copy, which stays valid after DeleteObject; asking again after the deletion gives
// nullopt.
std::optional<LogPalette> TestingBackend::PaletteContents(HPALETTE palette) const {
  const auto it = palettes_.find(palette);
  if (it == palettes_.end()) return std::nullopt;
  return it->second;
}

int TestingBackend::TakenDCs() const {
  int taken = 0;
  for (const auto& [handle, window] : windows_) taken += window.dcTaken;
  return taken;
}

NativeWindow* TestingBackend::Find(HWND window) {
  const auto it = windows_.find(window);
  return it == windows_.end() || !it->second.alive ? nullptr : &it->second;
}

NativeWindow* TestingBackend::FindByDC(HDC dc) { return dc > kDCBase ? Find(dc - kDCBase) : nullptr; }

bool TestingBackend::Viewable(const NativeWindow& window) const {
  for (const NativeWindow* w = &window; w != nullptr;) {
    if (!w->visible) return false;
    if (w->params.parent == 0) return true;
    const auto it = windows_.find(w->params.parent);
    w = it == windows_.end() ? nullptr : &it->second;
  }
  return false;
}

void TestingBackend::Subtree(HWND window, std::vector<HWND>& out) const {
  out.push_back(window);
  for (HWND h : order_) {
    const NativeWindow& w = windows_.at(h);
    if (w.alive && w.params.parent == window) Subtree(h, out);
  }
}

void TestingBackend::InvalidateTree(HWND window) {
  std::vector<HWND> tree;
  Subtree(window, tree);
  for (HWND h : tree) {
    NativeWindow& w = windows_.at(h);
    w.invalid = true;
    w.erase = true;
    w.update = {0, 0, w.bounds.Right - w.bounds.Left, w.bounds.Bottom - w.bounds.Top};
  }
}

HWND TestingBackend::CreateNativeWindow(const WindowParams& params, WindowSink& sink) {
  if (failures_.createWindow) {
    Log([&] { return "CreateWindow(" + params.className + ") -> 0"; });
    return 0;
  }
  const HWND handle = nextWindow_++;
  NativeWindow w;
  w.handle = handle;
  w.params = params;
  w.style = params.style;
  w.exStyle = params.exStyle;
  w.bounds = {params.x, params.y, FarEdge(params.x, params.width), FarEdge(params.y, params.height)};
  w.visible = (params.style & WS_VISIBLE) != 0;
  w.sink = &sink;
  windows_[handle] = w;
  order_.push_back(handle);
  Log([&] {
    return "CreateWindow(" + params.className + ", " + Int(params.x) + ", " + Int(params.y) + ", " + Int(params.width) +
           ", " + Int(params.height) + ", " + Num(params.parent) + ") -> " + Num(handle);
  });
  if (Viewable(windows_[handle])) InvalidateTree(handle);
  sink.Created(handle);
  return handle;
}

void TestingBackend::DestroyNativeWindow(HWND window) {
  if (Find(window) == nullptr) return;
  Log([&] { return "DestroyWindow(" + Num(window) + ")"; });
  std::vector<HWND> tree;
  Subtree(window, tree);
  for (HWND h : tree) windows_.at(h).sink->Destroying();
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
    NativeWindow& w = windows_.at(*it);
    w.alive = false;
    w.sink->Destroyed();
  }
}

void TestingBackend::ShowNativeWindow(HWND window, bool visible) {
  NativeWindow* w = Find(window);
  if (w == nullptr) return;
  Log([&] { return "ShowWindow(" + Num(window) + ", " + Bool(visible) + ")"; });
  const bool was = w->visible;
  w->visible = visible;
  if (visible && !was && Viewable(*w)) InvalidateTree(window);
}

void TestingBackend::MoveNativeWindow(HWND window, int x, int y, int width, int height) {
  NativeWindow* w = Find(window);
  if (w == nullptr) return;
  Log([&] {
    return "MoveWindow(" + Num(window) + ", " + Int(x) + ", " + Int(y) + ", " + Int(width) + ", " + Int(height) + ")";
  });
  const bool resized = width != w->bounds.Right - w->bounds.Left || height != w->bounds.Bottom - w->bounds.Top;
  w->bounds = {x, y, FarEdge(x, width), FarEdge(y, height)};
  if (resized && (w->params.classStyle & (CS_HREDRAW | CS_VREDRAW)) != 0) InvalidateRect(window, nullptr, true);
}

// Stores the caption itself without going through the base class; an unknown window is ignored and
// leaves no entry.
void TestingBackend::SetNativeWindowText(HWND window, std::string_view text) {
  NativeWindow* w = Find(window);
  if (w == nullptr) return;
  Log([&] { return "SetWindowText(" + Num(window) + ", " + std::string(text) + ")"; });
  w->params.caption = text;
}

TRect TestingBackend::GetClientRect(HWND window) {
  const NativeWindow* w = Find(window);
  if (w == nullptr) return {};
  return {0, 0, w->bounds.Right - w->bounds.Left, w->bounds.Bottom - w->bounds.Top};
}

std::uint32_t TestingBackend::GetWindowLongA(HWND window, int index) {
  NativeWindow* w = Find(window);
  const std::uint32_t value = w == nullptr ? 0 : index == GWL_STYLE ? w->style : index == GWL_EXSTYLE ? w->exStyle : 0;
  Log([&] { return "GetWindowLongA(" + Num(window) + ", " + LongIndex(index) + ") -> " + Hex(value); });
  return value;
}

std::uint32_t TestingBackend::SetWindowLongA(HWND window, int index, std::uint32_t value) {
  Log([&] { return "SetWindowLongA(" + Num(window) + ", " + LongIndex(index) + ", " + Hex(value) + ")"; });
  NativeWindow* w = Find(window);
  if (w == nullptr) return 0;
  std::uint32_t* slot = index == GWL_STYLE ? &w->style : index == GWL_EXSTYLE ? &w->exStyle : nullptr;
  if (slot == nullptr) return 0;
  const std::uint32_t previous = *slot;
  *slot = value;
  return previous;
}

bool TestingBackend::InvalidateRect(HWND window, const TRect* rect, bool erase) {
  Log([&] { return "InvalidateRect(" + Num(window) + ", " + Rect(rect) + ", " + Bool(erase) + ")"; });
  NativeWindow* w = Find(window);
  if (w == nullptr) return false;
  const TRect whole{0, 0, w->bounds.Right - w->bounds.Left, w->bounds.Bottom - w->bounds.Top};
  const TRect area = rect == nullptr ? whole : *rect;
  w->update = w->invalid ? Union(w->update, area) : area;
  w->invalid = true;
  w->erase = w->erase || erase;
  return true;
}

HDC TestingBackend::BeginPaint(HWND window) {
  NativeWindow* w = Find(window);
  if (w == nullptr) return 0;
  const HDC dc = kDCBase + window;
  Log([&] { return "BeginPaint(" + Num(window) + ") -> " + Num(dc); });
  if (w->erase) {
    w->erase = false;
    w->sink->EraseBackground(dc);
  }
  return dc;
}

void TestingBackend::EndPaint(HWND window) {
  Log([&] { return "EndPaint(" + Num(window) + ")"; });
  if (NativeWindow* w = Find(window)) w->invalid = false;
}

// Nothing is drawn; the log entry is the whole effect, and tests judge painting by it.
void TestingBackend::FillRect(HDC dc, const TRect& rect, TColor rgb) {
  Log([&] { return "FillRect(" + Num(dc) + ", " + Rect(&rect) + ", " + Hex(rgb) + ")"; });
}

bool TestingBackend::ProcessNextMessage() {
  for (;;) {
    if (quitPosted_) {
      quitPosted_ = false;
      Log([&] { return "Quit"; });
      return false;
    }
    if (!closeRequests_.empty()) {
      const HWND window = closeRequests_.front();
      closeRequests_.erase(closeRequests_.begin());
      if (NativeWindow* w = Find(window)) {
        Log([&] { return "Close(" + Num(window) + ")"; });
        w->sink->CloseRequested();
      }
      return true;
    }
    if (DispatchPaint() || DispatchTimer()) return true;
    Wait();
  }
}

bool TestingBackend::DispatchPaint() {
  for (HWND h : order_) {
    NativeWindow& w = windows_.at(h);
    if (!w.alive || !w.invalid || !Viewable(w)) continue;
    Log([&] { return "Paint(" + Num(h) + ")"; });
    w.sink->PaintRequested();
    // A handler that did not paint leaves nothing behind that would make the loop spin.
    if (NativeWindow* still = Find(h)) still->invalid = false;
    return true;
  }
  return false;
}

bool TestingBackend::DispatchTimer() {
  for (auto& [id, timer] : timers_) {
    if (timer.due > now_) continue;
    // The next tick stays on the grid; grid points already passed are merged into this one.
    const std::uint64_t missed = (now_ - timer.due) / timer.interval;
    timer.due += (missed + 1) * timer.interval;
    // The id by value: clang 14 cannot capture a structured binding.
    Log([&, id = id] { return "Tick(" + Num(id) + ")"; });
    TimerSink* sink = timer.sink;
    sink->Tick();
    return true;
  }
  return false;
}

void TestingBackend::Wait() {
  std::optional<std::uint64_t> next;
  for (const auto& [id, timer] : timers_) next = std::min(next.value_or(timer.due), timer.due);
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

void TestingBackend::PostQuitMessage(int exitCode) {
  Log([&] { return "PostQuitMessage(" + Int(exitCode) + ")"; });
  quitPosted_ = true;
}

TimerId TestingBackend::SetTimer(TimerSink& sink, unsigned interval) {
  if (failures_.setTimer) {
    Log([&] { return "SetTimer(" + Num(interval) + ") -> 0"; });
    return 0;
  }
  const TimerId id = nextTimer_++;
  timers_[id] = Timer{&sink, std::max(interval, 1U), now_ + std::max(interval, 1U)};
  Log([&] { return "SetTimer(" + Num(interval) + ") -> " + Num(id); });
  return id;
}

void TestingBackend::KillTimer(TimerId timer) {
  Log([&] { return "KillTimer(" + Num(timer) + ")"; });
  timers_.erase(timer);
}

// Returns at once, as nobody is there to press a button. The text is kept for the test; the
// caption is neither kept nor logged.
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
  // Each call counts, although a window hands out the same handle every time; TakenDCs reads this
  // count.
  ++w->dcTaken;
  const HDC dc = kDCBase + window;
  Log([&] { return "GetDC(" + Num(window) + ") -> " + Num(dc); });
  return dc;
}

int TestingBackend::ReleaseDC(HWND window, HDC dc) {
  Log([&] { return "ReleaseDC(" + Num(window) + ", " + Num(dc) + ")"; });
  NativeWindow* w = Find(window);
  if (w == nullptr || dc != kDCBase + window || w->dcTaken == 0) return 0;
  --w->dcTaken;
  return 1;
}

int TestingBackend::DescribePixelFormat(HDC dc, int format, unsigned size, PixelFormatDescriptor* descriptor) {
  Log([&] { return "DescribePixelFormat(" + Num(dc) + ", " + Int(format) + ", " + Num(size) + ")"; });
  if (descriptor != nullptr && format == 1 && size >= sizeof(PixelFormatDescriptor)) *descriptor = display_.format;
  return 1;
}

int TestingBackend::ChoosePixelFormat(HDC dc, const PixelFormatDescriptor* descriptor) {
  // Kept even when the call is told to fail, so a test can still look at the request.
  if (descriptor != nullptr) lastChosen_ = *descriptor;
  // The answer is the display's own format whatever was requested; zero means failure.
  const int format = failures_.choosePixelFormat ? 0 : 1;
  Log([&] { return "ChoosePixelFormat(" + Num(dc) + ") -> " + Int(format); });
  return format;
}

bool TestingBackend::SetPixelFormat(HDC dc, int format, const PixelFormatDescriptor* /*descriptor*/) {
  Log([&] { return "SetPixelFormat(" + Num(dc) + ", " + Int(format) + ")"; });
  NativeWindow* w = FindByDC(dc);
  // A window's pixel format can be set once only.
  if (failures_.setPixelFormat || w == nullptr || w->pixelFormat != 0 || format <= 0) return false;
  w->pixelFormat = format;
  return true;
}

// Stores its own copy of the contents, which PaletteContents shows later; a failed call uses up no
// handle.
HPALETTE TestingBackend::CreatePalette(const LogPalette* palette) {
  if (failures_.createPalette || palette == nullptr) {
    Log([&] { return "CreatePalette() -> 0"; });
    return 0;
  }
  const HPALETTE handle = nextPalette_++;
  palettes_[handle] = *palette;
  Log([&] { return "CreatePalette(" + Num(palette->palNumEntries) + ") -> " + Num(handle); });
  return handle;
}

HPALETTE TestingBackend::SelectPalette(HDC dc, HPALETTE palette, bool forceBackground) {
  Log([&] { return "SelectPalette(" + Num(dc) + ", " + Num(palette) + ", " + Bool(forceBackground) + ")"; });
  return 0;
}

// There is no system palette to change, so zero entries are reported as remapped.
unsigned TestingBackend::RealizePalette(HDC dc) {
  Log([&] { return "RealizePalette(" + Num(dc) + ")"; });
  return 0;
}

bool TestingBackend::DeleteObject(HPALETTE object) {
  Log([&] { return "DeleteObject(" + Num(object) + ")"; });
  // Deleting the same handle a second time finds nothing and returns false.
  return palettes_.erase(object) != 0;
}

HGLRC TestingBackend::wglCreateContext(HDC dc) {
  if (failures_.createContext || FindByDC(dc) == nullptr) {
    Log([&] { return "wglCreateContext(" + Num(dc) + ") -> 0"; });
    return 0;
  }
  const HGLRC context = nextContext_++;
  contexts_[context] = dc;
  Log([&] { return "wglCreateContext(" + Num(dc) + ") -> " + Num(context); });
  return context;
}

bool TestingBackend::wglDeleteContext(HGLRC context) {
  Log([&] { return "wglDeleteContext(" + Num(context) + ")"; });
  if (context == current_) current_ = 0;
  return contexts_.erase(context) != 0;
}

bool TestingBackend::wglMakeCurrent(HDC dc, HGLRC context) {
  Log([&] { return "wglMakeCurrent(" + Num(dc) + ", " + Num(context) + ")"; });
  if (context == 0) {
    current_ = 0;
    return true;
  }
  // A failed call leaves the thread without a current context, as WGL does.
  if (failures_.makeCurrent || contexts_.count(context) == 0 || FindByDC(dc) == nullptr) {
    current_ = 0;
    return false;
  }
  current_ = context;
  return true;
}

HGLRC TestingBackend::wglGetCurrentContext() {
  Log([&] { return "wglGetCurrentContext() -> " + Num(current_); });
  return current_;
}

bool TestingBackend::SwapBuffers(HDC dc) {
  Log([&] { return "SwapBuffers(" + Num(dc) + ")"; });
  // There are no buffers to exchange; the result only says whether the device context belongs to a
  // window.
  return FindByDC(dc) != nullptr;
}

}  // namespace plat::testing

namespace plat {

// Test programs link this backend as their window system.
std::unique_ptr<Backend> CreateSystemBackend() { return std::make_unique<testing::TestingBackend>(); }

}  // namespace plat
