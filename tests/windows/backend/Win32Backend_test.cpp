// The Win32 backend against the real window system, beyond the contract: outer bounds of
// top-level windows, the parent of a child, palette notifications, and captions.
#include <gmock/gmock.h>

#include <string>

#include "ContractFixture.h"
// After the platform headers: <windows.h> makes the style names macros (with the same values).
#include <windows.h>

namespace win32check {
namespace {

using contract::ContractTest;
using contract::Journal;
using contract::RecordingWindow;

::HWND Win(plat::HWND handle) { return reinterpret_cast<::HWND>(handle); }

TEST_F(ContractTest, TopLevelWindowsHaveTheirOuterBoundsAndChildrenTheirParent) {
  RecordingWindow& form = TopLevel("form", 100, 80, 300, 200);
  RecordingWindow& view = Child("view", form.handle, 8, 8, 120, 90);
  RECT outer{};
  GetWindowRect(Win(form.handle), &outer);
  EXPECT_EQ(outer.left, 100);
  EXPECT_EQ(outer.top, 80);
  EXPECT_EQ(outer.right - outer.left, 300);
  EXPECT_EQ(outer.bottom - outer.top, 200);
  EXPECT_EQ(GetParent(Win(view.handle)), Win(form.handle));
}

TEST_F(ContractTest, PaletteNotificationsReachTopLevelWindowsOnly) {
  RecordingWindow& form = TopLevel("form", 100, 80, 300, 200);
  RecordingWindow& view = Child("view", form.handle, 8, 8, 120, 90);
  RecordingWindow& other = TopLevel("other", 500, 80, 100, 100);
  journal_.clear();
  SendMessageA(Win(form.handle), WM_QUERYNEWPALETTE, 0, 0);
  SendMessageA(Win(form.handle), WM_PALETTECHANGED, reinterpret_cast<WPARAM>(Win(other.handle)), 0);
  // A change that the window's own child made is not answered.
  SendMessageA(Win(form.handle), WM_PALETTECHANGED, reinterpret_cast<WPARAM>(Win(view.handle)), 0);
  SendMessageA(Win(view.handle), WM_QUERYNEWPALETTE, 0, 0);
  EXPECT_EQ(journal_, (Journal{"form.Palette(true)", "form.Palette(false)"}));
}

std::wstring WindowText(plat::HWND handle) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(Win(handle))) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(Win(handle), text.data(), static_cast<int>(text.size()))));
  return text;
}

TEST_F(ContractTest, CaptionsGoFromUtf8ToUnicodeWindows) {
  RecordingWindow& form = TopLevel("Caf\xC3\xA9", 100, 80, 300, 200);
  RecordingWindow& view = Child("view", form.handle, 8, 8, 120, 90);
  EXPECT_NE(IsWindowUnicode(Win(form.handle)), FALSE);
  EXPECT_NE(IsWindowUnicode(Win(view.handle)), FALSE);
  EXPECT_EQ(WindowText(form.handle), L"Caf\u00E9");
  backend().SetNativeWindowText(form.handle, "W\xC3\xBCrfel \xE2\x82\xAC \xF0\x9F\x98\x80");
  EXPECT_EQ(WindowText(form.handle), L"W\u00FCrfel \u20AC \U0001F600");
  backend().SetNativeWindowText(form.handle, "Caf\xE9 \xF0\x9F");
  EXPECT_EQ(WindowText(form.handle), L"Caf\uFFFD \uFFFD");
}

}  // namespace
}  // namespace win32check
