// The error report's box on a real X server: one line on standard error, paints and ticks
// of the other windows while it is open, and each way of dismissing it.
#include <gmock/gmock.h>

#include <cstdio>
#include <cstdlib>
#include <thread>

#include "BackendFixture.h"

namespace x11check {
namespace {

using Clock = std::chrono::steady_clock;

// Each value is one run of the parameterised test below and picks one branch in DismissBox.
enum class Dismissal { DeleteRequest, ReturnKey, EscapeKey, OkClick };

// Sends a key press without a release, so the box has to react to the press alone. Events carry
// keycodes, so the keysym is translated through the server's keyboard mapping first.
void SendKey(Display* display, Window box, KeySym key) {
  XEvent event{};
  XKeyEvent& k = event.xkey;
  k.type = KeyPress;
  k.display = display;
  k.window = box;
  k.root = DefaultRootWindow(display);
  k.time = CurrentTime;
  k.x = k.y = k.x_root = k.y_root = 1;
  k.keycode = XKeysymToKeycode(display, key);
  k.same_screen = True;
  // The request is only queued here; closing the connection in DismissBox sends it out.
  XSendEvent(display, box, True, KeyPressMask, &event);
}

// A click is a press followed by a release, both at 5, 5 inside the button.
void SendClick(Display* display, Window button) {
  for (const int type : {ButtonPress, ButtonRelease}) {
    XEvent event{};
    XButtonEvent& b = event.xbutton;
    b.type = type;
    b.display = display;
    b.window = button;
    b.root = DefaultRootWindow(display);
    b.time = CurrentTime;
    b.x = b.y = 5;
    b.button = Button1;
    // The state holds the buttons down just before the event: none for the press, the first button
    // for the release.
    b.state = type == ButtonRelease ? Button1Mask : 0;
    b.same_screen = True;
    XSendEvent(display, button, True, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &event);
  }
}

// Returns the lowest child in stacking order, or None if there is none. The list belongs to the
// caller and has to be freed.
Window FirstChild(Display* display, Window window) {
  Window root = None;
  Window parent = None;
  Window* children = nullptr;
  unsigned count = 0;
  XQueryTree(display, window, &root, &parent, &children, &count);
  const Window first = count > 0 ? children[0] : None;
  if (children != nullptr) XFree(children);
  return first;
}

// Viewable means the window and all its ancestors are mapped. The status is tested first, so a
// failed query counts as not viewable.
bool Viewable(Display* display, Window window) {
  XWindowAttributes attributes{};
  return XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsViewable;
}

// Another client that waits for the box to appear, lets it stand a moment and dismisses it.
// The box is modal: if it never appears the test could only hang, so the process ends.
std::thread DismissBox(std::string caption, Dismissal how) {
  // The thread owns its copy of the caption and opens its own connection, since the test's thread
  // is blocked in the box meanwhile.
  return std::thread([caption = std::move(caption), how] {
    Display* display = XOpenDisplay(nullptr);
    Window box = None;
    const auto deadline = Clock::now() + 5s;
    // A box that exists but is not mapped yet keeps the loop going, and the lookup is repeated
    // after each sleep.
    while (box == None || !Viewable(display, box)) {
      if (Clock::now() > deadline) {
        std::fprintf(stdout, "the message box \"%s\" never appeared\n", caption.c_str());
        // _Exit need not flush stdio buffers, so without this the message could be lost.
        std::fflush(stdout);
        std::_Exit(1);
      }
      std::this_thread::sleep_for(10ms);
      box = FindTopLevel(display, caption);
    }
    // This pause gives the test its ticks: 150 ms on a 10 ms timer leaves room for about 15, and
    // at least 5 are expected.
    std::this_thread::sleep_for(150ms);
    switch (how) {
      case Dismissal::DeleteRequest:
        xprobe::SendDeleteWindow(display, box);
        break;
      case Dismissal::ReturnKey:
        SendKey(display, box, XK_Return);
        break;
      case Dismissal::EscapeKey:
        SendKey(display, box, XK_Escape);
        break;
      case Dismissal::OkClick:
        // The OK button is taken to be the box's first child window.
        SendClick(display, FirstChild(display, box));
        break;
    }
    XCloseDisplay(display);
  });
}

class X11MessageBoxTest : public X11BackendTest, public ::testing::WithParamInterface<Dismissal> {};

TEST_P(X11MessageBoxTest, BoxKeepsOtherWindowsGoingUntilDismissed) {
  RecordingSink form(*backend_, "Form1", journal_);
  const HWND top = CreateTopLevel(form);
  ShowAndWaitForPaint(form);
  // The paints from showing the form are forgotten, so the single invalidation below must account
  // for a count of exactly 1.
  form.paints = 0;
  CountingTimer timer;
  const plat::TimerId id = backend_->SetTimer(timer, 10);
  // No message is processed between this call and the box, so only the box's own loop can deliver
  // the paint.
  backend_->InvalidateRect(top, nullptr, false);

  // The dismisser has to start first, because ShowMessageBox does not return until the box is
  // dismissed.
  std::thread dismisser = DismissBox("Error", GetParam());
  StderrCapture errors;
  backend_->ShowMessageBox("Division by zero.\nIn Timer1Timer.", "Error");
  const std::string written = errors.Text();
  dismisser.join();
  backend_->KillTimer(id);

  EXPECT_EQ(written, "") << "the application's error report writes the text, not the box";
  EXPECT_EQ(form.paints, 1) << "the pending paint was delivered while the box was open";
  EXPECT_GE(timer.ticks, 5) << "ticks went on while the box was open";
  EXPECT_TRUE(RunUntil([&] { return FindTopLevel(observer_, "Error") == None; })) << "the box is gone";
}

INSTANTIATE_TEST_SUITE_P(Dismissals, X11MessageBoxTest,
                         ::testing::Values(Dismissal::DeleteRequest, Dismissal::ReturnKey, Dismissal::EscapeKey,
                                           Dismissal::OkClick));

TEST_F(X11BackendTest, CloseRequestsWaitUntilTheBoxIsGone) {
  RecordingSink form(*backend_, "Form1", journal_);
  const HWND top = CreateTopLevel(form);
  ShowAndWaitForPaint(form);
  // The request is sent before the box opens and nothing processes messages in between, so it is
  // the box's loop that has to hold it back.
  xprobe::SendDeleteWindow(observer_, top);
  std::thread dismisser = DismissBox("Error", Dismissal::ReturnKey);
  StderrCapture errors;
  backend_->ShowMessageBox("Failed.", "Error");
  dismisser.join();
  // Zero here and one on the next line together show that the request was postponed, neither
  // delivered early nor dropped.
  EXPECT_EQ(form.closes, 0);
  EXPECT_TRUE(RunUntil([&] { return form.closes == 1; }));
}

}  // namespace
}  // namespace x11check
