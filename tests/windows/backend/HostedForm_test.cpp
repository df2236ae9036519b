// A form inside a plain Win32 program's window on the real Win32 backend: a child there that
// follows the size the host gives it and leaves the focus with the host until clicked, driven
// by the host's own message loop or by a host that calls ProcessMessages, and ended cleanly by
// the host's DestroyWindow.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <thread>
#include <utility>

#include "ContractFixture.h"
#include "OGLCam.h"
#include "OGLView.h"
#include "platform/Application.h"
#include "platform/Backend.h"
#include "platform/Form.h"
#include "platform/Timer.h"
// After the platform headers: <windows.h> makes the style names macros (with the same values).
#include <windows.h>

namespace win32check {
namespace {

constexpr char kHostClass[] = "HostedFormTestHost";
// A Win32 host sizes its children in its WM_SIZE, as this one does with the form's window.
::HWND hostedChild = nullptr;

LRESULT CALLBACK HostProc(::HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SIZE && hostedChild != nullptr) MoveWindow(hostedChild, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
  return DefWindowProcA(window, message, wParam, lParam);
}

::HWND MakeHost() {
  WNDCLASSA hostClass{};
  hostClass.lpfnWndProc = HostProc;
  hostClass.hInstance = GetModuleHandleA(nullptr);
  hostClass.lpszClassName = kHostClass;
  RegisterClassA(&hostClass);  // fails harmlessly when an earlier test registered it
  const ::HWND host = CreateWindowExA(0, kHostClass, "host", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 50, 50, 400, 300,
                                      nullptr, nullptr, hostClass.hInstance, nullptr);
  ShowWindow(host, SW_SHOW);
  SetFocus(host);
  return host;
}

::HWND Native(plat::HWND window) { return reinterpret_cast<::HWND>(window); }

::SIZE ClientSize(::HWND window) {
  ::RECT r{};
  GetClientRect(window, &r);
  return ::SIZE{r.right, r.bottom};
}

// The host's loop for a while: its own PeekMessage and DispatchMessage, nothing of ours.
// True when it ended early on the quit request, as a host's loop does.
bool PumpAsTheHostDoes(std::chrono::milliseconds duration) {
  const auto end = std::chrono::steady_clock::now() + duration;
  MSG message{};
  while (std::chrono::steady_clock::now() < end) {
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE) != FALSE) {
      if (message.message == WM_QUIT) return true;
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
    MsgWaitForMultipleObjectsEx(0, nullptr, 10, QS_ALLINPUT, 0);
  }
  return false;
}

struct Counts {
  int paints = 0;
  int ticks = 0;
  std::chrono::milliseconds tickTakes{0};
  plat::TTimer* stopsAfter20 = nullptr;  // a timer that ends itself at the 20th tick
  void Painted(plat::TObject* /*sender*/) { ++paints; }
  void Ticked(plat::TObject* /*sender*/) {
    ++ticks;
    std::this_thread::sleep_for(tickTakes);
    if (stopsAfter20 != nullptr && ticks == 20) stopsAfter20->SetEnabled(false);
  }
};

// Each test starts with the thread's queue empty, as a program does: an earlier test's end
// leaves its quit request there. RunApplication leaves the backend it installed: it goes at
// the end, before another test makes its own.
class HostedForm : public ::testing::Test {
 protected:
  void SetUp() override {
    MSG message{};
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE) != FALSE) {
    }
  }
  void TearDown() override {
    hostedChild = nullptr;
    plat::InstallBackend(nullptr);
  }
};

// The scene every test puts in the host's window: the main form with an alClient view.
struct Scene {
  ::HWND host = MakeHost();
  plat::TForm* form = nullptr;
  ogl::TOGLView* view = nullptr;

  explicit Scene(Counts& counts) {
    plat::Application->CreateForm(form);
    form->SetBounds(0, 0, 200, 150);
    view = new ogl::TOGLView(form);
    view->SetParent(form);
    view->SetAlign(plat::alClient);
    view->SetTabStop(true);
    view->SetCamera(new ogl::TOGLCamera(form));
    view->SetOnPaint(plat::TNotifyEvent::Bind<&Counts::Painted>(&counts));
    form->SetParentWindow(reinterpret_cast<plat::HWND>(host));
    form->Show();
    hostedChild = Native(form->WindowHandle());
  }
};

TEST_F(HostedForm, IsAChildThatFollowsTheHostsSizeAndTakesTheFocusOnlyWhenClicked) {
  const int status = plat::RunApplication([] {
    Counts here;
    Scene scene(here);
    const ::HWND form = Native(scene.form->WindowHandle());
    EXPECT_EQ(GetParent(form), scene.host);
    const LONG style = GetWindowLongA(form, GWL_STYLE);
    EXPECT_EQ(style & (WS_CHILD | WS_CAPTION | WS_THICKFRAME), WS_CHILD);
    EXPECT_EQ(GetFocus(), scene.host) << "showing it leaves the focus with the host";
    EXPECT_TRUE(scene.view->HasRenderContext()) << scene.view->RenderContextError();

    SetWindowPos(scene.host, nullptr, 0, 0, 520, 380, SWP_NOMOVE | SWP_NOZORDER);
    const ::SIZE client = ClientSize(scene.host);
    EXPECT_EQ(scene.form->Width(), client.cx) << "the host's MoveWindow reaches the form's bounds";
    EXPECT_EQ(scene.form->Height(), client.cy);
    const ::SIZE drawn = ClientSize(Native(scene.view->WindowHandle()));
    EXPECT_EQ(drawn.cx, client.cx) << "and its view's window";
    EXPECT_EQ(drawn.cy, client.cy);

    EXPECT_FALSE(PumpAsTheHostDoes(std::chrono::milliseconds(200)));
    SendMessageA(Native(scene.view->WindowHandle()), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
    SendMessageA(Native(scene.view->WindowHandle()), WM_LBUTTONUP, 0, MAKELPARAM(20, 20));
    EXPECT_EQ(GetFocus(), Native(scene.view->WindowHandle())) << "a click gives the view the focus";
    DestroyWindow(scene.host);
    EXPECT_TRUE(PumpAsTheHostDoes(std::chrono::milliseconds(1000))) << "the main form's end quits the host's loop";
  });
  EXPECT_EQ(status, 0);
}

TEST_F(HostedForm, TheHostsOwnLoopDrivesPaintsTicksAndTheCloseThatEndsIt) {
  const int status = plat::RunApplication([] {
    Counts here;
    Scene scene(here);
    auto* timer = new plat::TTimer(scene.form);
    timer->SetInterval(15);
    timer->SetOnTimer(plat::TNotifyEvent::Bind<&Counts::Ticked>(&here));
    // A host that never ends would hang the test: its loop gives up after a while.
    const UINT_PTR giveUp = SetTimer(nullptr, 0, 5000, [](::HWND, UINT, UINT_PTR, DWORD) { PostQuitMessage(99); });
    MSG message{};
    bool closeAsked = false;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
      if (here.ticks >= 5 && !std::exchange(closeAsked, true)) {
        PostMessageA(Native(scene.form->WindowHandle()), WM_CLOSE, 0, 0);
      }
    }
    KillTimer(nullptr, giveUp);  // or it would end a later test's loop
    EXPECT_EQ(message.wParam, 0U) << "the main form's close posted the quit request that ended the host's loop";
    EXPECT_GE(here.ticks, 5);
    EXPECT_GT(here.paints, 0) << "the view painted through the host's loop";
    DestroyWindow(scene.host);
  });
  EXPECT_EQ(status, 0);
}

TEST_F(HostedForm, TheHostsDestroyOfItsWindowEndsTheViewAndTheProgramCleanly) {
  const int status = plat::RunApplication([] {
    Counts here;
    Scene scene(here);
    EXPECT_FALSE(PumpAsTheHostDoes(std::chrono::milliseconds(200)));
    ASSERT_GT(here.paints, 0);
    const ::HWND view = Native(scene.view->WindowHandle());
    DestroyWindow(scene.host);
    EXPECT_FALSE(IsWindow(view));
    EXPECT_FALSE(scene.form->HandleAllocated());
    EXPECT_FALSE(scene.view->HandleAllocated());
    EXPECT_FALSE(scene.view->HasRenderContext()) << "its context released";
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    plat::Application->ProcessMessages();
    EXPECT_TRUE(plat::Application->Terminated()) << "the main form went, as when another program destroys it";
    // What the program does afterwards finds nothing to draw in and nothing left over.
    const int paints = here.paints;
    scene.view->Invalidate();
    EXPECT_FALSE(PumpAsTheHostDoes(std::chrono::milliseconds(100)));
    EXPECT_EQ(here.paints, paints);
  });
  EXPECT_EQ(status, 0);
}

// A host that drives our loop through the application's calls instead of its own dispatch.
TEST_F(HostedForm, AHostCallingProcessMessagesWaitsOnTheQueueAndNeverSpinsInAPass) {
  const int status = plat::RunApplication([] {
    Counts here;
    Scene scene(here);
    EXPECT_EQ(plat::Application->MessageDescriptor(), -1) << "Win32 has the thread's queue, no descriptor";
    scene.view->Invalidate();
    EXPECT_EQ(plat::Application->MessageTimeout(), 0) << "a paint is pending";
    const int before = here.paints;
    plat::Application->ProcessMessages();
    EXPECT_GT(here.paints, before);

    // A tick slower than its interval is due again as soon as it ends: each pass takes it
    // once and returns, where a pass that went on until the queue were empty would take all.
    here.tickTakes = std::chrono::milliseconds(25);
    auto* timer = new plat::TTimer(scene.form);
    timer->SetInterval(10);
    timer->SetOnTimer(plat::TNotifyEvent::Bind<&Counts::Ticked>(&here));
    here.stopsAfter20 = timer;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (here.ticks < 20 && std::chrono::steady_clock::now() < end) {
      const int ticks = here.ticks;
      plat::Application->ProcessMessages();
      EXPECT_LE(here.ticks - ticks, 1) << "one tick of a timer per pass";
    }
    EXPECT_EQ(here.ticks, 20);
    plat::Free(timer);
    PostMessageA(Native(scene.form->WindowHandle()), WM_CLOSE, 0, 0);
    for (int i = 0; i < 100 && !plat::Application->Terminated(); ++i) plat::Application->ProcessMessages();
    EXPECT_TRUE(plat::Application->Terminated()) << "closing the main form ends the host's driving";
    DestroyWindow(scene.host);
  });
  EXPECT_EQ(status, 0);
}

// The seam makes a window inside the host's only as a child there, with no parent of ours,
// in a host window that exists.
TEST_F(HostedForm, TheSeamRefusesAHostedWindowThatIsNotAPlainChildOfALiveHost) {
  plat::InstallBackend(plat::CreateSystemBackend());
  plat::Backend& backend = plat::CurrentBackend();
  contract::Journal journal;
  contract::RecordingWindow sink(backend, journal, "window");
  const ::HWND host = MakeHost();
  const ::HWND gone = MakeHost();
  DestroyWindow(gone);
  plat::WindowParams ours;
  ours.style = WS_POPUP;
  ours.className = "HostedFormTestWindow";
  ours.width = 10;
  ours.height = 10;
  const plat::HWND ourParent = backend.CreateNativeWindow(ours, sink);
  ASSERT_NE(ourParent, 0U);
  struct Case {
    const char* name;
    ::HWND host;
    std::uint32_t style;
    plat::HWND parent;
    bool made;
  };
  for (const Case c :
       {Case{"a child of a live host", host, WS_CHILD, 0, true}, Case{"not a child", host, WS_POPUP, 0, false},
        Case{"a parent of ours too", host, WS_CHILD, ourParent, false},
        Case{"a host window that is gone", gone, WS_CHILD, 0, false}}) {
    plat::WindowParams params;
    params.style = c.style;
    params.className = ours.className;
    params.width = 10;
    params.height = 10;
    params.parent = c.parent;
    params.foreignParent = reinterpret_cast<plat::HWND>(c.host);
    const plat::HWND made = backend.CreateNativeWindow(params, sink);
    EXPECT_EQ(made != 0, c.made) << c.name;
    if (made != 0) {
      EXPECT_EQ(GetParent(Native(made)), host) << c.name;
    }
    backend.DestroyNativeWindow(made);
  }
  backend.DestroyNativeWindow(ourParent);
  DestroyWindow(host);
}

}  // namespace
}  // namespace win32check
