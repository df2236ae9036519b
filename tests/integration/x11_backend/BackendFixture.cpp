// The recording sink, the observer's queries, the standard-error capture and the fixture of
// the X11 backend check.
#include "BackendFixture.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <ostream>

namespace x11check {

// Gives the X11 backend tests a view of the backend from three sides: what it tells its sinks,
// what a second X connection sees, and what reaches standard error. Sinks append "name.event"
// lines to a journal that several windows can share, so the order of events across windows can be
// checked. The fixture's window helpers fill in creation parameters, then pump the loop until an
// observer query or a sink counter shows the wanted state. Created stores the handle that the
// paint, erase and show steps use, so it has to come before them.
void RecordingSink::Created(HWND window) {
  handle = window;
  Log("Created");
}

// Asks for a device context while the handle is still held, and keeps the answer for a test to
// inspect.
void RecordingSink::Destroying() {
  Log("Destroying");
  dcWhileDestroying = backend_.GetDC(handle);
}

void RecordingSink::Destroyed() { Log("Destroyed"); }

// Counts and logs before the paintsItself check, so a request the sink ignores still shows up in
// both.
void RecordingSink::PaintRequested() {
  ++paints;
  Log("Paint");
  if (!paintsItself) return;
  backend_.BeginPaint(handle);
  backend_.EndPaint(handle);
}

void RecordingSink::EraseBackground(HDC dc) {
  ++erases;
  Log("Erase");
  if (eraseColor) backend_.FillRect(dc, backend_.GetClientRect(handle), *eraseColor);
}

void RecordingSink::CloseRequested() {
  ++closes;
  Log("Close");
}

bool RecordingSink::PaletteChanged(bool /*foreground*/) { return false; }

void RecordingSink::BoundsChanged(int left, int top, int width, int height) {
  bounds.push_back(plat::TRect{left, top, left + width, top + height});
}

// The count and time are stored before onTick runs, so the callback sees its own tick included.
void CountingTimer::Tick() {
  ++ticks;
  times.push_back(std::chrono::steady_clock::now());
  if (onTick) onTick();
}

void PrintTo(const Rgb& rgb, std::ostream* out) {
  *out << "(" << rgb.red << ", " << rgb.green << ", " << rgb.blue << ")";
}

namespace {

// Scales one colour field to 0..255 whatever its width: with mask 0xF800 the shift is 11 and the
// maximum 31, so a field of 16 gives 16 * 255 / 31 = 131. A zero mask returns early, as it would
// otherwise lead to an oversized shift and a division by zero.
int Channel(unsigned long pixel, unsigned long mask) {
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  return static_cast<int>(((pixel & mask) >> shift) * 255 / (mask >> shift));
}

}  // namespace

Rgb PixelAt(Display* display, Window window, int x, int y) {
  XWindowAttributes attributes{};
  XGetWindowAttributes(display, window, &attributes);
  XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
  // No channel of a pixel that was read can be negative, so this value never equals a real colour.
  if (image == nullptr) return Rgb{-1, -1, -1};
  const unsigned long pixel = XGetPixel(image, 0, 0);
  XDestroyImage(image);
  const Visual* visual = attributes.visual;
  return Rgb{Channel(pixel, visual->red_mask), Channel(pixel, visual->green_mask), Channel(pixel, visual->blue_mask)};
}

int GLConfigOf(Display* display, Window window, int attribute) {
  XWindowAttributes attributes{};
  XGetWindowAttributes(display, window, &attributes);
  // The window attributes hold a Visual, but glXGetConfig needs an XVisualInfo, so the visual's ID
  // is used to look one up.
  XVisualInfo wanted{};
  wanted.visualid = XVisualIDFromVisual(attributes.visual);
  int count = 0;
  XVisualInfo* visual = XGetVisualInfo(display, VisualIDMask, &wanted, &count);
  int value = -1;
  if (visual != nullptr) {
    glXGetConfig(display, visual, attribute, &value);
    XFree(visual);
  }
  return value;
}

Window ParentOf(Display* display, Window window) {
  Window root = None;
  Window parent = None;
  Window* children = nullptr;
  unsigned count = 0;
  XQueryTree(display, window, &root, &parent, &children, &count);
  if (children != nullptr) XFree(children);
  return parent;
}

Window OnlyChildOf(Display* display, Window window) {
  Window root = None;
  Window parent = None;
  Window* children = nullptr;
  unsigned count = 0;
  XQueryTree(display, window, &root, &parent, &children, &count);
  // Read before the list is freed; no children, or two and more, give None.
  const Window only = count == 1 ? children[0] : None;
  if (children != nullptr) XFree(children);
  return only;
}

bool IsChildOf(Display* display, Window child, Window parent) {
  Window root = None;
  Window grandparent = None;
  Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, parent, &root, &grandparent, &children, &count) == 0) return false;
  const bool found = std::find(children, children + count, child) != children + count;
  if (children != nullptr) XFree(children);
  return found;
}

// Looks only at direct children of the root, so a window reparented into a window manager's frame
// would not be found. The first match wins.
Window FindTopLevel(Display* display, const std::string& name) {
  Window root = None;
  Window parent = None;
  Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) return None;
  Window found = None;
  for (unsigned i = 0; i < count && found == None; ++i) {
    char* title = nullptr;
    if (XFetchName(display, children[i], &title) != 0 && title != nullptr) {
      if (name == title) found = children[i];
      XFree(title);
    }
  }
  if (children != nullptr) XFree(children);
  return found;
}

plat::PixelFormatDescriptor ViewRequest() {
  plat::PixelFormatDescriptor request{};
  request.nSize = sizeof request;
  request.nVersion = 1;
  request.dwFlags = plat::PFD_DRAW_TO_WINDOW | plat::PFD_SUPPORT_OPENGL | plat::PFD_DOUBLEBUFFER;
  request.iPixelType = plat::PFD_TYPE_RGBA;
  request.cColorBits = 24;
  request.cDepthBits = 32;
  return request;
}

StderrCapture::StderrCapture() {
  int ends[2];
  if (pipe(ends) != 0) return;
  // Flushed before the switch, so text buffered earlier goes to the old standard error and not
  // into the capture.
  std::fflush(stderr);
  saved_ = dup(STDERR_FILENO);
  dup2(ends[1], STDERR_FILENO);
  close(ends[1]);
  readEnd_ = ends[0];
  // Lets Text() return once the pipe is empty instead of waiting for more output.
  fcntl(readEnd_, F_SETFL, O_NONBLOCK);
}

// Flushes while the pipe is still in place, then restores the old descriptor. Both members stay -1
// if the pipe could not be made, and then nothing is restored or closed.
StderrCapture::~StderrCapture() {
  std::fflush(stderr);
  if (saved_ >= 0) {
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  if (readEnd_ >= 0) close(readEnd_);
}

// Drains the pipe into text_, which keeps growing over repeated calls; the returned reference
// shows later additions too.
const std::string& StderrCapture::Text() {
  std::fflush(stderr);
  char buffer[512];
  for (ssize_t n; readEnd_ >= 0 && (n = read(readEnd_, buffer, sizeof buffer)) > 0;) {
    text_.append(buffer, static_cast<std::size_t>(n));
  }
  return text_;
}

void X11BackendTest::SetUp() {
  observer_ = XOpenDisplay(nullptr);
  ASSERT_NE(observer_, nullptr);
}

void X11BackendTest::TearDown() {
  // Left to the destructors, the backend would outlive journal_ and a derived fixture's members,
  // since backend_ is declared before them.
  backend_.reset();
  if (observer_ != nullptr) XCloseDisplay(observer_);
}

// The style lacks WS_VISIBLE, so the window needs ShowAndWaitForPaint before it can be expected to
// paint.
HWND X11BackendTest::CreateTopLevel(RecordingSink& sink, const std::string& caption) {
  plat::WindowParams params;
  params.caption = caption;
  params.style = plat::WS_OVERLAPPEDWINDOW | plat::WS_CLIPCHILDREN;
  params.x = 239;
  params.y = 122;
  params.width = 435;
  params.height = 300;
  params.classStyle = plat::CS_DBLCLKS;
  params.className = "TForm1";
  return backend_->CreateNativeWindow(params, sink);
}

// Takes edges, not a size: {8, 8, 305, 257} makes a child 297 wide and 249 high.
HWND X11BackendTest::CreateChild(HWND parent, RecordingSink& sink, plat::TRect bounds, std::uint32_t classStyle,
                                 bool visible) {
  std::uint32_t style = plat::WS_CHILD | plat::WS_CLIPSIBLINGS | plat::WS_CLIPCHILDREN;
  if (visible) style |= plat::WS_VISIBLE;
  plat::WindowParams params;
  params.style = style;
  params.x = bounds.Left;
  params.y = bounds.Top;
  params.width = bounds.Right - bounds.Left;
  params.height = bounds.Bottom - bounds.Top;
  params.parent = parent;
  params.classStyle = classStyle;
  params.className = "TOGLView";
  return backend_->CreateNativeWindow(params, sink);
}

bool X11BackendTest::RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  CountingTimer pulse;
  const plat::TimerId timer = backend_->SetTimer(pulse, 5);
  const auto deadline = std::chrono::steady_clock::now() + limit;
  // At least one message, so that the backend has sent what it buffered.
  bool held = false;
  do {
    backend_->ProcessNextMessage();
    held = done();
  } while (!held && std::chrono::steady_clock::now() < deadline);
  // The timer refers to the local pulse, so it must be gone before this function returns.
  backend_->KillTimer(timer);
  return held;
}

// A parent of 0 stands for the root window. A failed assertion leaves only this helper, and the
// calling test runs on.
void X11BackendTest::WaitUntilOnServer(HWND window, HWND parent) {
  const Window above = parent != 0 ? parent : DefaultRootWindow(observer_);
  ASSERT_TRUE(RunUntil([&] { return IsChildOf(observer_, window, above); })) << "the window never reached the server";
}

// Waits on the total paint count, so a sink that has painted before satisfies it after a single
// message.
void X11BackendTest::ShowAndWaitForPaint(RecordingSink& sink) {
  backend_->ShowNativeWindow(sink.handle, true);
  ASSERT_TRUE(RunUntil([&] { return sink.paints > 0; })) << "no paint after showing the window";
}

}  // namespace x11check
