// The Win32 backend against the real window system: what each window reports and when, the
// paint bracket with its erase, the order of paints and ticks, closes, style words, and the
// device-context, palette and WGL calls.
#include <gmock/gmock.h>

#include <algorithm>
#include <string>

#include "BackendFixture.h"
// After the platform headers: <windows.h> makes the style names macros (with the same values).
#include <windows.h>

namespace win32check {
namespace {

::HWND Win(plat::HWND handle) { return reinterpret_cast<::HWND>(handle); }

using ::testing::ElementsAre;

TEST_F(BackendTest, CreatedArrivesWithTheHandleBeforeCreateReturns) {
  RecordingWindow& form = TopLevel("form", 100, 80, 300, 200);
  RecordingWindow& view = Child("view", form.handle, 8, 8, 120, 90);
  ASSERT_NE(form.handle, 0U);
  ASSERT_NE(view.handle, 0U);
  EXPECT_EQ(form.createdAs, form.handle);
  EXPECT_EQ(view.createdAs, view.handle);
  EXPECT_THAT(log_, ElementsAre("form:Created", "view:Created"));
  EXPECT_EQ(backend_->GetClientRect(view.handle), (plat::TRect{0, 0, 120, 90}));
  RECT outer{};
  GetWindowRect(Win(form.handle), &outer);
  EXPECT_EQ(outer.left, 100);
  EXPECT_EQ(outer.top, 80);
  EXPECT_EQ(outer.right - outer.left, 300);
  EXPECT_EQ(outer.bottom - outer.top, 200);
  EXPECT_EQ(GetParent(Win(view.handle)), Win(form.handle));
}

TEST_F(BackendTest, DestroyingAWindowTellsItThenItsChildrenThenAllAreGone) {
  RecordingWindow& form = TopLevel("form", 100, 80, 300, 200);
  RecordingWindow& view = Child("view", form.handle, 8, 8, 120, 90);
  log_.clear();
  const plat::HWND formHandle = form.handle;
  backend_->DestroyNativeWindow(formHandle);
  ASSERT_EQ(log_.size(), 4U);
  EXPECT_EQ(log_[0], "form:Destroying");
  EXPECT_EQ(log_[1], "view:Destroying");
  EXPECT_TRUE(std::is_permutation(log_.begin() + 2, log_.end(), Log{"form:Destroyed", "view:Destroyed"}.begin()));
  EXPECT_EQ(IsWindow(Win(formHandle)), FALSE);
  form.handle = view.handle = 0;
}

TEST_F(BackendTest, AnEraseRequestIsAnsweredFromInsideBeginPaint) {
  RecordingWindow& form = TopLevel("form", 100, 80, 300, 200);
  RecordingWindow& view = Child("view", form.handle, 8, 8, 120, 90);
  backend_->ShowNativeWindow(form.handle, true);
  ASSERT_TRUE(PumpUntil([&] { return !Entries("view:Painting").empty(); }));
  PumpFor(100);

  struct Case {
    bool erase;
    Log expected;
  };
  for (const Case& c :
       {Case{true, {"view:Paint", "view:Erase", "view:Painting"}}, Case{false, {"view:Paint", "view:Painting"}}}) {
    log_.clear();
    backend_->InvalidateRect(view.handle, nullptr, c.erase);
    ASSERT_TRUE(PumpUntil([&] { return !Entries("view:Painting").empty(); }));
    EXPECT_EQ(Entries("view:"), c.expected) << "erase " << c.erase;
  }
}

TEST_F(BackendTest, InvalidationsBeforeThePaintMergeIntoOne) {
  RecordingWindow& form = TopLevel("form", 100, 80, 300, 200);
  RecordingWindow& view = Child("view", form.handle, 8, 8, 120, 90);
  backend_->ShowNativeWindow(form.handle, true);
  ASSERT_TRUE(PumpUntil([&] { return !Entries("view:Painting").empty(); }));
  PumpFor(100);
  log_.clear();
  const plat::TRect corner{0, 0, 10, 10};
  backend_->InvalidateRect(view.handle, nullptr, false);
  backend_->InvalidateRect(view.handle, &corner, false);
  backend_->InvalidateRect(view.handle, nullptr, false);
  PumpFor(200);
  EXPECT_EQ(Entries("view:Paint").size(), 2U);  // one "Paint" and one "Painting"
}

TEST_F(BackendTest, APendingPaintGoesBeforeADueTick) {
  RecordingWindow& form = TopLevel("form", 100, 80, 300, 200);
  RecordingWindow& view = Child("view", form.handle, 8, 8, 120, 90);
  backend_->ShowNativeWindow(form.handle, true);
  ASSERT_TRUE(PumpUntil([&] { return !Entries("view:Painting").empty(); }));
  PumpFor(100);
  CountingTimer timer(&log_);
  const plat::TimerId id = backend_->SetTimer(timer, 10);
  ASSERT_NE(id, 0U);
  Sleep(50);  // the tick is due
  log_.clear();
  backend_->InvalidateRect(view.handle, nullptr, false);
  ASSERT_TRUE(PumpUntil([&] { return timer.ticks > 0; }));
  const auto paint = std::find(log_.begin(), log_.end(), "view:Paint");
  const auto tick = std::find(log_.begin(), log_.end(), "Tick");
  EXPECT_LT(paint, tick);
  backend_->KillTimer(id);
}

TEST_F(BackendTest, TimersTickThroughTheLoopUntilKilled) {
  CountingTimer timer;
  const plat::TimerId id = backend_->SetTimer(timer, 10);
  ASSERT_NE(id, 0U);
  ASSERT_TRUE(PumpUntil([&] { return timer.ticks >= 3; }));
  backend_->KillTimer(id);
  const int ticks = timer.ticks;
  PumpFor(100);
  EXPECT_EQ(timer.ticks, ticks);
}

TEST_F(BackendTest, ACloseRequestLeavesTheWindowToItsOwner) {
  RecordingWindow& form = TopLevel("form", 100, 80, 300, 200);
  PostMessageA(Win(form.handle), WM_CLOSE, 0, 0);
  ASSERT_TRUE(PumpUntil([&] { return !Entries("form:Close").empty(); }));
  EXPECT_NE(IsWindow(Win(form.handle)), FALSE);
  EXPECT_TRUE(Entries("form:Destroying").empty());
}

TEST_F(BackendTest, TheQuitRequestEndsTheLoop) {
  backend_->PostQuitMessage(0);
  bool more = true;
  for (int i = 0; i < 100 && more; ++i) more = backend_->ProcessNextMessage();
  EXPECT_FALSE(more);
}

std::wstring WindowText(plat::HWND handle) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(Win(handle))) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(Win(handle), text.data(), static_cast<int>(text.size()))));
  return text;
}

TEST_F(BackendTest, CaptionsGoFromUtf8ToUnicodeWindows) {
  RecordingWindow& form = TopLevel("Caf\xC3\xA9", 100, 80, 300, 200);
  RecordingWindow& view = Child("view", form.handle, 8, 8, 120, 90);
  EXPECT_NE(IsWindowUnicode(Win(form.handle)), FALSE);
  EXPECT_NE(IsWindowUnicode(Win(view.handle)), FALSE);
  EXPECT_EQ(WindowText(form.handle), L"Caf\u00E9");
  backend_->SetNativeWindowText(form.handle, "W\xC3\xBCrfel \xE2\x82\xAC \xF0\x9F\x98\x80");
  EXPECT_EQ(WindowText(form.handle), L"W\u00FCrfel \u20AC \U0001F600");
  backend_->SetNativeWindowText(form.handle, "Caf\xE9 \xF0\x9F");
  EXPECT_EQ(WindowText(form.handle), L"Caf\uFFFD \uFFFD");
}

TEST_F(BackendTest, StyleWordsAreTheWindowsOwn) {
  RecordingWindow& form = TopLevel("form", 100, 80, 300, 200);
  RecordingWindow& view = Child("view", form.handle, 8, 8, 120, 90);
  const std::uint32_t style = backend_->GetWindowLongA(form.handle, GWL_STYLE);
  EXPECT_EQ(style & WS_OVERLAPPEDWINDOW, static_cast<std::uint32_t>(WS_OVERLAPPEDWINDOW));
  EXPECT_NE(backend_->GetWindowLongA(view.handle, GWL_STYLE) & WS_CHILD, 0U);
  backend_->SetWindowLongA(view.handle, GWL_STYLE, backend_->GetWindowLongA(view.handle, GWL_STYLE) | WS_CLIPCHILDREN);
  EXPECT_EQ(static_cast<std::uint32_t>(GetWindowLongA(Win(view.handle), GWL_STYLE)) & WS_CLIPCHILDREN,
            static_cast<std::uint32_t>(WS_CLIPCHILDREN));
}

TEST_F(BackendTest, TopLevelMovesByTheSystemAreReported) {
  RecordingWindow& form = TopLevel("form", 100, 80, 300, 200);
  backend_->ShowNativeWindow(form.handle, true);
  PumpFor(100);
  log_.clear();
  SetWindowPos(Win(form.handle), nullptr, 150, 90, 320, 210, SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(Entries("form:Bounds"), Log{"form:Bounds(150, 90, 320, 210)"});
}

TEST_F(BackendTest, PaletteNotificationsReachTopLevelWindowsOnly) {
  RecordingWindow& form = TopLevel("form", 100, 80, 300, 200);
  RecordingWindow& view = Child("view", form.handle, 8, 8, 120, 90);
  RecordingWindow& other = TopLevel("other", 500, 80, 100, 100);
  log_.clear();
  SendMessageA(Win(form.handle), WM_QUERYNEWPALETTE, 0, 0);
  SendMessageA(Win(form.handle), WM_PALETTECHANGED, reinterpret_cast<WPARAM>(Win(other.handle)), 0);
  // A change that the window's own child made is not answered.
  SendMessageA(Win(form.handle), WM_PALETTECHANGED, reinterpret_cast<WPARAM>(Win(view.handle)), 0);
  SendMessageA(Win(view.handle), WM_QUERYNEWPALETTE, 0, 0);
  EXPECT_EQ(log_, (Log{"form:Palette(true)", "form:Palette(false)"}));
}

TEST_F(BackendTest, TheViewsContextCallsWorkOnItsOwnDeviceContext) {
  RecordingWindow& form = TopLevel("form", 100, 80, 300, 200);
  RecordingWindow& view = Child("view", form.handle, 8, 8, 120, 90, CS_OWNDC);
  const plat::HDC dc = backend_->GetDC(view.handle);
  ASSERT_NE(dc, 0U);
  plat::PixelFormatDescriptor first;
  EXPECT_GT(backend_->DescribePixelFormat(dc, 1, sizeof first, &first), 0);
  EXPECT_EQ(first.nSize, sizeof first);
  plat::PixelFormatDescriptor wanted;
  wanted.nSize = sizeof wanted;
  wanted.nVersion = 1;
  wanted.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  wanted.cColorBits = 24;
  wanted.cDepthBits = 32;
  const int format = backend_->ChoosePixelFormat(dc, &wanted);
  ASSERT_GT(format, 0);
  EXPECT_TRUE(backend_->SetPixelFormat(dc, format, &wanted));
  plat::PixelFormatDescriptor chosen;
  backend_->DescribePixelFormat(dc, format, sizeof chosen, &chosen);
  EXPECT_EQ(chosen.dwFlags & wanted.dwFlags, wanted.dwFlags);

  const plat::HGLRC context = backend_->wglCreateContext(dc);
  ASSERT_NE(context, 0U);
  EXPECT_TRUE(backend_->wglMakeCurrent(dc, context));
  EXPECT_EQ(backend_->wglGetCurrentContext(), context);
  EXPECT_TRUE(backend_->SwapBuffers(dc));
  EXPECT_TRUE(backend_->wglMakeCurrent(0, 0));
  EXPECT_EQ(backend_->wglGetCurrentContext(), 0U);
  EXPECT_TRUE(backend_->wglDeleteContext(context));
  EXPECT_EQ(backend_->ReleaseDC(view.handle, dc), 1);
}

TEST_F(BackendTest, PalettesAreMadeSelectedAndDeleted) {
  RecordingWindow& form = TopLevel("form", 100, 80, 300, 200);
  const plat::HDC dc = backend_->GetDC(form.handle);
  plat::LogPalette block;
  block.palVersion = 0x300;
  block.palNumEntries = 256;
  for (int i = 0; i < 256; ++i) block.palPalEntry[i] = plat::PaletteEntry{static_cast<std::uint8_t>(i), 0, 0, 0};
  const plat::HPALETTE palette = backend_->CreatePalette(&block);
  ASSERT_NE(palette, 0U);
  const plat::HPALETTE previous = backend_->SelectPalette(dc, palette, true);
  EXPECT_NE(previous, 0U);  // the stock palette
  backend_->RealizePalette(dc);
  EXPECT_EQ(backend_->SelectPalette(dc, previous, true), palette);
  EXPECT_TRUE(backend_->DeleteObject(palette));
  backend_->ReleaseDC(form.handle, dc);
}

}  // namespace
}  // namespace win32check
