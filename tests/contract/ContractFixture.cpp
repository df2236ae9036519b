// The recording sinks, the counting timer and the fixture of the contract suite.
#include "ContractFixture.h"

#include <cstdio>
#include <utility>

namespace contract {
namespace {

std::string ButtonName(plat::TMouseButton button) {
  // Indexed by the button's value, so the order must match TMouseButton.
  constexpr const char* kNames[] = {"mbLeft", "mbRight", "mbMiddle", "mbExtra1", "mbExtra2"};
  return kNames[button];
}

}  // namespace

std::string ShiftText(plat::TShiftState shift) {
  constexpr const char* kNames[] = {"ssShift", "ssAlt", "ssCtrl", "ssLeft", "ssRight", "ssMiddle", "ssDouble"};
  std::string out = "[";
  // Bit n of the set stands for kNames[n], so names come out in table order whatever was pressed
  // first: 9 (bits 0 and 3) gives "[ssShift, ssLeft]" and 0 gives "[]".
  for (unsigned bit = 0; bit < std::size(kNames); ++bit) {
    if ((shift & (1U << bit)) == 0) continue;
    if (out.size() > 1) out += ", ";
    out += kNames[bit];
  }
  return out + "]";
}

std::string PointerText(const std::string& what, plat::TMouseButton button, plat::TShiftState shift, int x, int y) {
  return what + "(" + ButtonName(button) + ", " + ShiftText(shift) + ", " + std::to_string(x) + ", " +
         std::to_string(y) + ")";
}

std::string MoveText(plat::TShiftState shift, int x, int y) {
  return "MouseMove(" + ShiftText(shift) + ", " + std::to_string(x) + ", " + std::to_string(y) + ")";
}

std::string KeyText(const std::string& what, unsigned short key, plat::TShiftState shift) {
  return what + "(" + std::to_string(key) + ", " + ShiftText(shift) + ")";
}

std::string CharText(char32_t character) {
  char code[16];
  // Four digits are the least, not the most: 0x41 gives "U+0041" and 0x1F600 gives "U+1F600".
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character));
  return std::string("Char(") + code + ")";
}

void RecordingWindow::Created(plat::HWND window) {
  // The handle is taken from this report, not from what CreateNativeWindow returns. TopLevel and
  // Child hand back the window relying on it having come by then.
  createdAs = window;
  handle = window;
  Write("Created");
}

void RecordingWindow::Destroying() {
  Write("Destroying");
  // Tries whether the window still has a device context at this point. The value is kept after the
  // release for a test to look at, not to draw with.
  dcWhileDestroying = backend_.GetDC(handle);
  if (dcWhileDestroying != 0) backend_.ReleaseDC(handle, dcWhileDestroying);
}

void RecordingWindow::Destroyed() {
  Write("Destroyed");
  if (onDestroyed) onDestroyed();
}

void RecordingWindow::PaintRequested() {
  ++paints;
  Write("Paint");
  // With paintsItself off the request is counted and journalled but left unanswered, with no paint
  // bracket.
  if (!paintsItself) return;
  backend_.BeginPaint(handle);
  // Whatever the backend reports from inside BeginPaint lands between "Paint" and "Painting" in
  // the journal.
  Write("Painting");
  // The hook is emptied before it runs, so a paint nested inside it does not run it again, and it
  // may set a new hook for the next paint.
  if (whilePainting) std::exchange(whilePainting, nullptr)();
  backend_.EndPaint(handle);
}

void RecordingWindow::EraseBackground(plat::HDC /*dc*/) {
  ++erases;
  Write("Erase");
}

void RecordingWindow::CloseRequested() {
  ++closes;
  Write("Close");
}

bool RecordingWindow::PaletteChanged(bool foreground) {
  Write(foreground ? "Palette(true)" : "Palette(false)");
  return false;
}

void RecordingWindow::BoundsChanged(int left, int top, int width, int height) {
  // Turns a size into edges: 10, 20, 300, 200 is stored as 10, 20, 310, 220.
  bounds.push_back(plat::TRect{left, top, left + width, top + height});
  Write("Bounds");
}

void RecordingWindow::StateChanged(plat::TWindowState /*state*/) { Write("State"); }

void RecordingWindow::MouseDown(plat::TMouseButton button, plat::TShiftState shift, int x, int y) {
  Write(PointerText("MouseDown", button, shift, x, y));
  if (capturesOnPress) backend_.SetCapture(handle);
}

void RecordingWindow::MouseUp(plat::TMouseButton button, plat::TShiftState shift, int x, int y) {
  Write(PointerText("MouseUp", button, shift, x, y));
  // The capture goes back only when `shift` shows no button still held. With left and right down,
  // letting go of left leaves ssRight set and keeps it. The extra buttons have no part in this
  // test.
  if (capturesOnPress && (shift & (plat::ssLeft | plat::ssRight | plat::ssMiddle)) == 0) backend_.ReleaseCapture();
}

void RecordingWindow::MouseMove(plat::TShiftState shift, int x, int y) { Write(MoveText(shift, x, y)); }

void RecordingWindow::MouseWheel(bool horizontal, int delta, plat::TShiftState shift, int x, int y) {
  Write(std::string(horizontal ? "MouseWheelHorz(" : "MouseWheel(") + std::to_string(delta) + ", " + ShiftText(shift) +
        ", " + std::to_string(x) + ", " + std::to_string(y) + ")");
}

bool RecordingWindow::KeyDown(unsigned short key, plat::TShiftState shift) {
  Write(KeyText("KeyDown", key, shift));
  // Emptied before it runs, like whilePainting. takesKeys is read afterwards, so the hook can
  // still decide the answer.
  if (onKeyDown) std::exchange(onKeyDown, nullptr)();
  return takesKeys;
}

void RecordingWindow::KeyUp(unsigned short key, plat::TShiftState shift) { Write(KeyText("KeyUp", key, shift)); }

void RecordingWindow::Char(char32_t character) { Write(CharText(character)); }

void CountingTimer::Tick() {
  // Counted and journalled before onTick, so the callback already sees its own tick. Without a
  // journal the timer only counts.
  ++ticks;
  if (journal_ != nullptr) journal_->push_back(name_);
  if (onTick) onTick();
}

ContractTest::ContractTest() : backend_(TheDriver().MakeBackend()) {}

ContractTest::~ContractTest() {
  // Windows first, while their sinks exist; then the backend.
  for (const auto& window : windows_) {
    // Destroying a window may report to its sink, and Destroying() calls the backend, so both must
    // still be alive here. A handle of 0 means that Created never came.
    if (window->handle != 0) backend_->DestroyNativeWindow(window->handle);
  }
  // Left to the members' own order, windows_ would go before backend_, and the backend would
  // outlive the sinks it was given.
  backend_.reset();
}

RecordingWindow& ContractTest::TopLevel(const std::string& name, int x, int y, int width, int height) {
  // Each window is held by pointer, so the reference returned stays good when later windows make
  // the vector grow.
  windows_.push_back(std::make_unique<RecordingWindow>(*backend_, journal_, name));
  RecordingWindow& window = *windows_.back();
  plat::WindowParams params;
  params.caption = name;
  // Without WS_VISIBLE the window starts hidden; ShowAndWaitForPaints shows it. Child windows are
  // made visible by default and appear with their parent.
  params.style = plat::WS_OVERLAPPEDWINDOW | plat::WS_CLIPCHILDREN;
  params.x = x;
  params.y = y;
  params.width = width;
  params.height = height;
  params.classStyle = plat::CS_DBLCLKS | plat::CS_HREDRAW | plat::CS_VREDRAW;
  params.className = "ContractForm";
  driver().WindowMade(backend_->CreateNativeWindow(params, window), 0);
  return window;
}

RecordingWindow& ContractTest::Child(const std::string& name, plat::HWND parent, int x, int y, int width, int height,
                                     std::uint32_t classStyle, bool visible) {
  windows_.push_back(std::make_unique<RecordingWindow>(*backend_, journal_, name));
  RecordingWindow& window = *windows_.back();
  plat::WindowParams params;
  params.style = plat::WS_CHILD | plat::WS_CLIPSIBLINGS | (visible ? plat::WS_VISIBLE : 0U);
  params.x = x;
  params.y = y;
  params.width = width;
  params.height = height;
  params.parent = parent;
  params.classStyle = plat::CS_DBLCLKS | plat::CS_HREDRAW | plat::CS_VREDRAW | classStyle;
  params.className = "ContractView";
  driver().WindowMade(backend_->CreateNativeWindow(params, window), parent);
  return window;
}

bool ContractTest::RunUntil(const std::function<bool()>& done, Milliseconds limit) {
  CountingTimer heartbeat;
  // ProcessNextMessage may sleep until something arrives. The heartbeat wakes it so that the time
  // limit is looked at, and having no journal it leaves no entries there.
  const plat::TimerId id = backend_->SetTimer(heartbeat, 20);
  const Milliseconds end = driver().Now(*backend_) + limit;
  // Asked before the first message, so a condition that already holds returns without running the
  // loop.
  bool held = done();
  while (!held && driver().Now(*backend_) < end) {
    backend_->ProcessNextMessage();
    held = done();
  }
  // The backend was given `heartbeat` itself, which dies with this call, so the timer has to stop
  // first.
  backend_->KillTimer(id);
  return held;
}

void ContractTest::RunFor(Milliseconds duration) {
  // The condition never holds, so the loop runs for the full time, and the false result means
  // nothing.
  RunUntil([] { return false; }, duration);
}

void ContractTest::ShowAndWaitForPaints(RecordingWindow& top, std::initializer_list<RecordingWindow*> children) {
  backend_->ShowNativeWindow(top.handle, true);
  // A child that is not visible must not be listed, as it would never paint and the wait would run
  // to its limit. A failed assertion leaves only this function; the calling test goes on unless it
  // checks.
  ASSERT_TRUE(RunUntil([&] {
    bool all = top.paints > 0;
    for (const RecordingWindow* child : children) all = all && child->paints > 0;
    return all;
  })) << "the first paints never came";
  // Whatever else the window system sends on showing (a second expose) goes too.
  RunFor(Milliseconds(100));
}

Journal ContractTest::Entries(const std::string& prefix) const {
  Journal out;
  for (const std::string& entry : journal_) {
    // Searching backwards from position 0 can match only at the start, so this is a "starts with"
    // test. An empty prefix returns the whole journal.
    if (entry.rfind(prefix, 0) == 0) out.push_back(entry);
  }
  return out;
}

Journal ContractTest::PointerEntries(const std::string& window) const {
  Journal out;
  for (const std::string& entry : journal_) {
    for (const char* kind : {".MouseDown(", ".MouseUp(", ".MouseMove("}) {
      // The name and its dot are cut off: for "view", "view.MouseMove([], 3, 4)" becomes
      // "MouseMove([], 3, 4)". The dot in `kind` keeps a window named "view2" out, and the bracket
      // ends the report's name. An entry fits one kind at most, so journal order is kept without
      // doubles.
      if (entry.rfind(window + kind, 0) == 0) out.push_back(entry.substr(window.size() + 1));
    }
  }
  return out;
}

Journal ContractTest::KeyEntries(const std::string& window) const {
  Journal out;
  for (const std::string& entry : journal_) {
    for (const char* kind : {".KeyDown(", ".KeyUp(", ".Char("}) {
      // Cut in the same way as in PointerEntries, so key reports and characters stay interleaved
      // as they arrived.
      if (entry.rfind(window + kind, 0) == 0) out.push_back(entry.substr(window.size() + 1));
    }
  }
  return out;
}

}  // namespace contract
