// The fixture's sinks and pump.
#include "BackendFixture.h"

#include <chrono>

namespace win32check {

// Turns what a backend reports to its windows into lines of one shared log, so that tests can
// compare the order of reports across windows. The fixture owns the backend, the log and the
// sinks: TopLevel and Child first make a sink, then a native window that reports to it. PumpUntil
// dispatches messages, and Entries picks lines out afterwards. The references handed out stay good
// as windows_ grows, because it holds pointers.
RecordingWindow::RecordingWindow(plat::Backend& backend, Log& log, std::string name)
    : backend_(backend), log_(log), name_(std::move(name)) {}

void RecordingWindow::Created(plat::HWND window) {
  createdAs = window;
  Write("Created");
}
void RecordingWindow::Destroying() { Write("Destroying"); }
void RecordingWindow::Destroyed() { Write("Destroyed"); }
void RecordingWindow::PaintRequested() {
  // Whatever BeginPaint itself reports lands between "Paint" and "Painting", which shows what
  // belongs to opening the bracket.
  Write("Paint");
  backend_.BeginPaint(handle);
  Write("Painting");
  backend_.EndPaint(handle);
}
void RecordingWindow::EraseBackground(plat::HDC /*dc*/) { Write("Erase"); }
void RecordingWindow::CloseRequested() { Write("Close"); }
bool RecordingWindow::PaletteChanged(bool foreground) {
  Write(foreground ? "Palette(true)" : "Palette(false)");
  return false;
}
void RecordingWindow::BoundsChanged(int left, int top, int width, int height) {
  Write("Bounds(" + std::to_string(left) + ", " + std::to_string(top) + ", " + std::to_string(width) + ", " +
        std::to_string(height) + ")");
}

void CountingTimer::Tick() {
  ++ticks;
  if (log_ != nullptr) log_->push_back("Tick");
}

BackendTest::BackendTest() : backend_(plat::CreateSystemBackend()) {
  // A tick every 20 ms brings PumpUntil back to its deadline check when no window has messages.
  // heartbeat_ has no log, so its ticks leave log_ unchanged.
  heartbeatId_ = backend_->SetTimer(heartbeat_, 20);
}

BackendTest::~BackendTest() {
  backend_->KillTimer(heartbeatId_);
  // The body of the destructor runs before the members go, so sinks, log and backend still exist
  // for the reports that destruction brings.
  for (const auto& window : windows_) {
    if (window->handle != 0) backend_->DestroyNativeWindow(window->handle);
  }
}

RecordingWindow& BackendTest::TopLevel(const std::string& name, int x, int y, int width, int height) {
  windows_.push_back(std::make_unique<RecordingWindow>(*backend_, log_, name));
  RecordingWindow& window = *windows_.back();
  plat::WindowParams params;
  params.caption = name;
  params.style = plat::WS_OVERLAPPEDWINDOW | plat::WS_CLIPCHILDREN;
  params.x = x;
  params.y = y;
  params.width = width;
  params.height = height;
  params.classStyle = plat::CS_DBLCLKS | plat::CS_HREDRAW | plat::CS_VREDRAW;
  params.className = "TCheckForm";
  // The sink is already in windows_, so a report made during creation has a live receiver, but its
  // handle is still 0 then.
  window.handle = backend_->CreateNativeWindow(params, window);
  return window;
}

RecordingWindow& BackendTest::Child(const std::string& name, plat::HWND parent, int x, int y, int width, int height,
                                    std::uint32_t classStyle) {
  windows_.push_back(std::make_unique<RecordingWindow>(*backend_, log_, name));
  RecordingWindow& window = *windows_.back();
  plat::WindowParams params;
  // Visible from creation, whereas a TopLevel window stays hidden until it is shown.
  params.style = plat::WS_CHILD | plat::WS_CLIPSIBLINGS | plat::WS_VISIBLE;
  params.x = x;
  params.y = y;
  params.width = width;
  params.height = height;
  params.parent = parent;
  params.classStyle = plat::CS_DBLCLKS | plat::CS_HREDRAW | plat::CS_VREDRAW | classStyle;
  params.className = "TCheckView";
  window.handle = backend_->CreateNativeWindow(params, window);
  return window;
}

bool BackendTest::PumpUntil(const std::function<bool()>& done, int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    // A false return ends the wait before the deadline. The condition is asked once more, since
    // that call may have changed what it looks at.
    if (!backend_->ProcessNextMessage()) return done();
  }
  return true;
}

void BackendTest::PumpFor(int milliseconds) {
  // The condition never holds, so only the deadline or a false ProcessNextMessage ends the loop.
  PumpUntil([] { return false; }, milliseconds);
}

std::vector<std::string> BackendTest::Entries(const std::string& prefix) const {
  std::vector<std::string> out;
  for (const auto& entry : log_) {
    // Matches at position 0 only: "form:" finds "form:Paint" but not "subform:Paint".
    if (entry.rfind(prefix, 0) == 0) out.push_back(entry);
  }
  return out;
}

}  // namespace win32check
