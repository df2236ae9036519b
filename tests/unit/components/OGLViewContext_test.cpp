// The view's native window and rendering context: creation parameters, the calls that make
// the context on true-colour and palette displays, the palette's entries, each failure and
// what it leaves behind, making the context current, Redraw, the destroy handler, a
// re-created window, the designing state, a view without a parent and palette changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <new>
#include <ostream>
#include <string>
#include <vector>

#include "AllocationHook.h"
#include "OGLViewFixture.h"

namespace ogl::testing {
namespace {

using plat::testing::Display;

// Creates and destroys the view's window and compares the backend's call log, live handle counts
// and chosen pixel format with exact expectations. Handles are predictable: the form's window is
// normally 1 and the view's 2, a device context is 1000 plus its window, contexts start at 2001
// and palettes at 3001, so 1002 ties a call to the view. Failure switches stay set until cleared
// and must be set before the window exists, because the context is made with it. The later
// fixtures hand another display to the base constructor to reach the palette code.
std::string Hex(std::uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof(text), "0x%08X", value);
  return text;
}

// Every field of a descriptor, in record order, so that a difference names its field.
std::vector<unsigned> Fields(const plat::PixelFormatDescriptor& d) {
  return {d.nSize,         d.nVersion,     d.dwFlags,       d.iPixelType,      d.cColorBits,     d.cRedBits,
          d.cRedShift,     d.cGreenBits,   d.cGreenShift,   d.cBlueBits,       d.cBlueShift,     d.cAlphaBits,
          d.cAlphaShift,   d.cAccumBits,   d.cAccumRedBits, d.cAccumGreenBits, d.cAccumBlueBits, d.cAccumAlphaBits,
          d.cDepthBits,    d.cStencilBits, d.cAuxBuffers,   d.iLayerType,      d.bReserved,      d.dwLayerMask,
          d.dwVisibleMask, d.dwDamageMask};
}

using OGLViewContextTest = OGLViewTest;

TEST_F(OGLViewContextTest, TheWindowClipsItsChildrenAndSiblingsAndKeepsItsOwnDeviceContext) {
  struct Case {
    bool tabStop;
    bool enabled;
    std::uint32_t extra;
  };
  for (const Case c :
       {Case{false, true, 0}, Case{true, true, plat::WS_TABSTOP}, Case{false, false, plat::WS_DISABLED}}) {
    view->SetTabStop(c.tabStop);
    view->SetEnabled(c.enabled);
    // Handle() creates the window on demand, so the properties set just above have to be in place
    // before it is called.
    const auto* window = backend().Window(view->Handle());
    EXPECT_EQ(window->params.style,
              plat::WS_CHILD | plat::WS_CLIPSIBLINGS | plat::WS_CLIPCHILDREN | plat::WS_VISIBLE | c.extra);
    EXPECT_EQ(window->params.classStyle, plat::CS_DBLCLKS | plat::CS_HREDRAW | plat::CS_VREDRAW | plat::CS_OWNDC);
    // The parameters checked are those of creation, so the window must go before the next case can
    // get one with its own style.
    view->DestroyHandle();
  }
}

TEST_F(OGLViewContextTest, OnATrueColourDisplayTheContextIsMadeForAnRgbaFormat) {
  view->HandleNeeded();
  // This is the style the form was created with, not its present one: by now the view has already
  // added WS_CLIPCHILDREN to the live window, and the log is expected to show both values.
  const std::uint32_t formStyle = backend().Window(kFormWindow)->params.style;
  const std::vector<std::string> expected = {
      "GetWindowLongA(1, GWL_STYLE) -> " + Hex(formStyle),
      "SetWindowLongA(1, GWL_STYLE, " + Hex(formStyle | plat::WS_CLIPCHILDREN) + ")",
      "GetDC(2) -> 1002",
      "DescribePixelFormat(1002, 1, 40)",
      "ChoosePixelFormat(1002) -> 1",
      "SetPixelFormat(1002, 1)",
      "wglCreateContext(1002) -> 2001",
      "GetMaxDrawableSize(1002, 2001) -> 16384x16384",
  };
  EXPECT_EQ(After(log(), "CreateWindow(TOGLView, 8, 8, 297, 249, 1) -> 2"), expected);
  // nSize, nVersion, dwFlags, iPixelType, cColorBits, the 13 channel, shift and accumulation
  // fields, cDepthBits, cStencilBits, cAuxBuffers, iLayerType, bReserved and the three masks.
  const std::vector<unsigned> rgba = {
      40, 1, 0x25, plat::PFD_TYPE_RGBA, 24, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 32, 0, 0, 0, 0, 0, 0, 0};
  // The flags value 0x25 is drawing to a window (0x04), OpenGL support (0x20) and double buffering
  // (0x01). A true-colour display gets this request built by the view, unlike a palette display,
  // where the described format is passed on.
  EXPECT_EQ(Fields(backend().LastChosenFormat()), rgba);
  EXPECT_TRUE(view->HasRenderContext());
  EXPECT_EQ(view->DeviceContext(), kViewDC);
  EXPECT_EQ(view->RenderContext(), kFirstContext);
  EXPECT_EQ(view->Palette(), 0U);
  EXPECT_EQ(view->RenderContextError(), "");
  EXPECT_EQ(backend().Window(kViewWindow)->pixelFormat, 1);
}

TEST_F(OGLViewContextTest, TheParentKeepsClippingItsChildrenAfterTheViewHasGone) {
  view->HandleNeeded();
  Free(view);
  // The live style is read here, since the creation parameters would not show a change made later.
  EXPECT_NE(backend().Window(kFormWindow)->style & plat::WS_CLIPCHILDREN, 0U);
}

TEST_F(OGLViewContextTest, AFailedGetDCLeavesTheWindowWithoutContextAndTakesNothing) {
  backend().Fail().getDC = true;
  view->HandleNeeded();
  // Cleanup still releases the current context, but there is no ReleaseDC because no device
  // context was obtained. The window itself survives the failure.
  EXPECT_EQ(After(log(), "GetDC(2) -> 0"), std::vector<std::string>{"wglMakeCurrent(0, 0)"});
  EXPECT_TRUE(view->HandleAllocated());
  EXPECT_FALSE(view->HasRenderContext());
  EXPECT_EQ(view->DeviceContext(), 0U);
  EXPECT_EQ(view->RenderContext(), 0U);
  EXPECT_EQ(view->RenderContextError(), "GetDC() failed.");
  EXPECT_EQ(backend().TakenDCs(), 0);
  EXPECT_EQ(backend().LiveContexts(), 0);
}

TEST_F(OGLViewContextTest, AFailedWglCreateContextGivesTheDeviceContextBackButKeepsThePixelFormat) {
  backend().Fail().createContext = true;
  view->HandleNeeded();
  EXPECT_EQ(After(log(), "wglCreateContext(1002) -> 0"),
            (std::vector<std::string>{"wglMakeCurrent(0, 0)", "ReleaseDC(2, 1002)"}));
  EXPECT_FALSE(view->HasRenderContext());
  EXPECT_EQ(view->DeviceContext(), 0U);
  EXPECT_EQ(view->RenderContextError(), "wglCreateContext() failed.");
  // Cleanup undoes only the device context; the pixel format was set on the window before the
  // context failed and stays there.
  EXPECT_EQ(backend().Window(kViewWindow)->pixelFormat, 1);
  EXPECT_EQ(backend().TakenDCs(), 0);
  EXPECT_EQ(backend().LiveContexts(), 0);
}

TEST_F(OGLViewContextTest, ASuccessAfterAFailureClearsTheMessage) {
  backend().Fail().createContext = true;
  view->HandleNeeded();
  ASSERT_EQ(view->RenderContextError(), "wglCreateContext() failed.");
  backend().Fail().createContext = false;
  // The failed view does not try again by itself here; a new window runs the whole creation
  // sequence once more, and its success empties the message.
  view->RecreateWnd();
  EXPECT_TRUE(view->HasRenderContext());
  EXPECT_EQ(view->RenderContextError(), "");
}

TEST_F(OGLViewContextTest, ChooseAndSetPixelFormatResultsAreNotTested) {
  backend().Fail().choosePixelFormat = true;
  backend().Fail().setPixelFormat = true;
  view->HandleNeeded();
  EXPECT_TRUE(view->HasRenderContext());
}

TEST_F(OGLViewContextTest, WithoutAContextActivateAndIsCurrentContextCallNothing) {
  backend().Fail().getDC = true;
  view->HandleNeeded();
  // The switch acts on the whole backend, so it is cleared before the second view asks for a
  // device context of its own.
  backend().Fail().getDC = false;
  // A second view's context is current on the thread; the first one must not release it.
  TOGLView* other = NewView();
  other->HandleNeeded();
  other->Activate(true);
  const plat::HGLRC current = backend().CurrentContext();
  // Without a context that is really current, the final comparison would hold even if nothing had
  // been protected.
  ASSERT_NE(current, 0U);
  ClearLog();
  view->Activate(true);
  EXPECT_FALSE(view->IsCurrentContext());
  view->Activate(false);
  EXPECT_TRUE(log().empty());
  EXPECT_EQ(backend().CurrentContext(), current);
}

TEST_F(OGLViewContextTest, ActivateMakesTheContextCurrentAndReleasesIt) {
  view->HandleNeeded();
  ClearLog();
  view->Activate(true);
  EXPECT_TRUE(view->IsCurrentContext());
  view->Activate(false);
  EXPECT_FALSE(view->IsCurrentContext());
  // IsCurrentContext asks the system each time while the view has a context, so its two queries
  // appear in the log between the calls of Activate.
  EXPECT_EQ(log(), (std::vector<std::string>{"wglMakeCurrent(1002, 2001)", "wglGetCurrentContext() -> 2001",
                                             "wglMakeCurrent(0, 0)", "wglGetCurrentContext() -> 0"}));
}

TEST_F(OGLViewContextTest, RedrawOnAViewWithoutAWindowCreatesTheParentsTheViewsAndTheContext) {
  view->Redraw();
  const std::vector<std::string> milestones = {"CreateWindow(TForm, 0, 0, 320, 240, 0) -> 1",
                                               "CreateWindow(TOGLView, 8, 8, 297, 249, 1) -> 2",
                                               "wglCreateContext(1002) -> 2001", "InvalidateRect(2, NULL, false)"};
  std::vector<std::string> seen;
  // Filtering keeps log order and repeats, so the comparison fails if a milestone is missing, out
  // of place or logged twice, while the calls in between are left to other tests.
  for (const auto& e : log()) {
    if (std::find(milestones.begin(), milestones.end(), e) != milestones.end()) seen.push_back(e);
  }
  EXPECT_EQ(seen, milestones);
  EXPECT_EQ(log().back(), "InvalidateRect(2, NULL, false)");
  EXPECT_TRUE(view->HasRenderContext());
}

TEST_F(OGLViewContextTest, TheDestroyHandlerReleasesContextAndDeviceContext) {
  view->HandleNeeded();
  ClearLog();
  view->DestroyHandle();
  // The handler runs while the window is being destroyed, hence DestroyWindow comes first. The
  // context is made not current before it is deleted, and the device context it was created on is
  // given back last.
  EXPECT_EQ(log(), (std::vector<std::string>{"DestroyWindow(2)", "wglMakeCurrent(0, 0)", "wglDeleteContext(2001)",
                                             "ReleaseDC(2, 1002)"}));
  EXPECT_EQ(view->DeviceContext(), 0U);
  EXPECT_EQ(view->RenderContext(), 0U);
  EXPECT_EQ(backend().LiveContexts(), 0);
  EXPECT_EQ(backend().TakenDCs(), 0);
}

TEST_F(OGLViewContextTest, DestroyingTheViewObjectReleasesEverything) {
  view->HandleNeeded();
  delete view;
  EXPECT_EQ(backend().LiveContexts(), 0);
  EXPECT_EQ(backend().TakenDCs(), 0);
  // A list of exactly one entry shows that the context is not deleted a second time on the way
  // through the destructor.
  EXPECT_EQ(Containing(log(), "wglDeleteContext"), std::vector<std::string>{"wglDeleteContext(2001)"});
}

TEST_F(OGLViewContextTest, AHostDestroyingTheWindowItsFormLivesInReleasesTheViewsContext) {
  form->SetParentWindow(0x5000);  // another program's window
  PaintPending();
  ASSERT_TRUE(view->HasRenderContext());
  backend().DestroyBySystem(form->WindowHandle());
  EXPECT_EQ(view->RenderContext(), 0U);
  EXPECT_EQ(backend().LiveContexts(), 0);
  EXPECT_EQ(backend().TakenDCs(), 0);
  EXPECT_TRUE(backend().LiveWindows().empty());
}

TEST_F(OGLViewContextTest, ARecreatedWindowGetsANewContext) {
  view->HandleNeeded();
  ClearLog();
  view->RecreateWnd();
  const auto& entries = log();
  const auto deleted = std::find(entries.begin(), entries.end(), "wglDeleteContext(2001)");
  // The backend goes on counting instead of reusing numbers: the new window is 3, which makes its
  // device context 1003, and the second context is 2002.
  const auto created = std::find(entries.begin(), entries.end(), "wglCreateContext(1003) -> 2002");
  ASSERT_NE(deleted, entries.end());
  ASSERT_NE(created, entries.end());
  // Both iterators point into the same log, so this says that the old context is deleted before
  // the new one is created.
  EXPECT_LT(deleted, created);
  EXPECT_EQ(view->WindowHandle(), 3U);
  EXPECT_EQ(view->DeviceContext(), 1003U);
  EXPECT_EQ(view->RenderContext(), 2002U);
  EXPECT_EQ(backend().LiveContexts(), 1);
  EXPECT_EQ(backend().TakenDCs(), 1);
}

TEST_F(OGLViewContextTest, ADesigningViewGetsNoContext) {
  // This has to come before HandleNeeded, because whether to make a context is decided when the
  // window is created.
  view->SetDesigning(true);
  view->HandleNeeded();
  EXPECT_TRUE(view->HandleAllocated());
  EXPECT_TRUE(Containing(log(), "GetDC").empty());
  EXPECT_TRUE(Containing(log(), "wgl").empty());
  EXPECT_FALSE(view->HasRenderContext());
  EXPECT_FALSE(view->IsCurrentContext());
  ClearLog();
  view->DestroyHandle();
  // With no context or device context held, the destroy handler has nothing to release and makes
  // no wgl call at all.
  EXPECT_EQ(log(), std::vector<std::string>{"DestroyWindow(2)"});
}

TEST_F(OGLViewContextTest, AViewWithoutAParentSkipsTheParentStyleStep) {
  auto* alone = new TOGLView(form);
  alone->HandleNeeded();
  EXPECT_EQ(log(), (std::vector<std::string>{"CreateWindow(TOGLView, 0, 0, 400, 250, 0) -> 1", "GetDC(1) -> 1001",
                                             "DescribePixelFormat(1001, 1, 40)", "ChoosePixelFormat(1001) -> 1",
                                             "SetPixelFormat(1001, 1)", "wglCreateContext(1001) -> 2001",
                                             "GetMaxDrawableSize(1001, 2001) -> 16384x16384",
                                             // Shown, since no form will show it.
                                             "ShowWindow(1, true)"}));
  EXPECT_TRUE(alone->HasRenderContext());
}

// A child window that realises a palette of its own.
class PaletteRealiser : public plat::TWinControl {
 public:
  using TWinControl::TWinControl;
  bool PaletteChanged(bool foreground) override {
    heard.push_back(foreground);
    // True reports that a palette was realised; the answer travels back through the view to the
    // sender.
    return true;
  }
  std::vector<bool> heard;
};

TEST_F(OGLViewContextTest, APaletteChangeGoesToTheChildrenFirstThenAsksForAFrame) {
  view->HandleNeeded();
  // On a true-colour display the view has no palette, so with no child to answer for it the result
  // is false. This is the baseline for the true result further down.
  EXPECT_FALSE(backend().SendPaletteChanged(kFormWindow, true));
  auto* child = new PaletteRealiser(form);
  child->SetParent(view);
  ClearLog();
  EXPECT_TRUE(backend().SendPaletteChanged(kFormWindow, false));
  // One entry holding false shows that the child was told once, with the foreground flag passed on
  // unchanged.
  EXPECT_EQ(child->heard, std::vector<bool>{false});
  EXPECT_EQ(Redraws(), 1);
}

class OGLViewPalette332Test : public OGLViewTest {
 protected:
  OGLViewPalette332Test() : OGLViewTest(Display::Palette332()) {}
};

TEST_F(OGLViewPalette332Test, APaletteIsBuiltBeforeTheFormatIsChosen) {
  view->HandleNeeded();
  const std::vector<std::string> expected = {
      "GetDC(2) -> 1002",
      "DescribePixelFormat(1002, 1, 40)",
      "CreatePalette(256) -> 3001",
      "DescribePixelFormat(1002, 1, 40)",
      "ChoosePixelFormat(1002) -> 1",
      "SetPixelFormat(1002, 1)",
      "wglCreateContext(1002) -> 2001",
      "GetMaxDrawableSize(1002, 2001) -> 16384x16384",
  };
  // The log entry itself is looked up as the starting point, because its text contains the form's
  // style value.
  EXPECT_EQ(After(log(), Containing(log(), "SetWindowLongA").at(0)), expected);
  // Format 1 as the display describes it, flagged as needing a palette, with RGBA pixels.
  const std::vector<unsigned> format1 = {
      40, 1, 0xA5, plat::PFD_TYPE_RGBA, 8, 3, 0, 3, 3, 2, 6, 0, 0, 0, 0, 0, 0, 0, 16, 0, 0, 0, 0, 0, 0, 0};
  // 0xA5 is the 0x25 of the true-colour request plus 0x80 for needing a palette. The channels are
  // 3 red bits at shift 0, 3 green at shift 3 and 2 blue at shift 6, so an index reads blue,
  // green, red from its top bit down.
  EXPECT_EQ(Fields(backend().LastChosenFormat()), format1);
  EXPECT_EQ(view->Palette(), kFirstPalette);
}

TEST_F(OGLViewPalette332Test, ComputedEntriesGiveWayToTheFixedOnes) {
  view->HandleNeeded();
  const auto palette = backend().PaletteContents(view->Palette());
  ASSERT_TRUE(palette.has_value());
  EXPECT_EQ(palette->palVersion, 0x300);
  EXPECT_EQ(palette->palNumEntries, 256);
  struct Case {
    int index;
    plat::PaletteEntry entry;
  };
  // Entries 1, 2 and 4 are computed: index 2 has red level 2 of 7, and 2 * 255 / 7 rounds to 73.
  // Index 3 would compute to red 109 but is fixed at 128. Index 91 is binary 01 011 011, which
  // would compute to 109, 109, 85 but is fixed at grey 128.
  const Case cases[] = {
      {0, {0, 0, 0, 0}},         {1, {36, 0, 0, 0}},        {2, {73, 0, 0, 0}},        {3, {128, 0, 0, 0}},
      {7, {255, 0, 0, 0}},       {56, {0, 255, 0, 0}},      {91, {128, 128, 128, 0}},  {192, {0, 0, 255, 0}},
      {255, {255, 255, 255, 0}}, {173, {192, 192, 192, 0}}, {247, {255, 246, 240, 0}}, {4, {146, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const plat::PaletteEntry& e = palette->palPalEntry[c.index];
    EXPECT_EQ((std::vector<int>{e.peRed, e.peGreen, e.peBlue, e.peFlags}),
              (std::vector<int>{c.entry.peRed, c.entry.peGreen, c.entry.peBlue, c.entry.peFlags}))
        << "entry " << c.index;
  }
}

TEST_F(OGLViewPalette332Test, EveryFrameSelectsThePaletteAsABackgroundPaletteBeforeMakingTheContextCurrent) {
  view->HandleNeeded();
  ClearLog();
  view->Activate(true);
  // The two palette calls come on top of what Activate does on a true-colour display. The palette
  // is selected before it is realised, as RealizePalette works on the one selected into the device
  // context.
  EXPECT_EQ(log(), (std::vector<std::string>{"SelectPalette(1002, 3001, true)", "RealizePalette(1002)",
                                             "wglMakeCurrent(1002, 2001)"}));
}

TEST_F(OGLViewPalette332Test, TheDestroyHandlerDeletesThePaletteFirst) {
  view->HandleNeeded();
  ClearLog();
  view->DestroyHandle();
  // The palette is deleted independently of the context, so the same first step also happens when
  // no context was ever made.
  EXPECT_EQ(log(), (std::vector<std::string>{"DestroyWindow(2)", "DeleteObject(3001)", "wglMakeCurrent(0, 0)",
                                             "wglDeleteContext(2001)", "ReleaseDC(2, 1002)"}));
  EXPECT_EQ(view->Palette(), 0U);
  EXPECT_EQ(backend().LivePalettes(), 0);
}

TEST_F(OGLViewPalette332Test, APaletteBuiltBeforeAFailedContextStaysUntilTheWindowGoes) {
  backend().Fail().createContext = true;
  view->HandleNeeded();
  EXPECT_FALSE(view->HasRenderContext());
  EXPECT_EQ(view->Palette(), kFirstPalette);
  EXPECT_EQ(backend().LivePalettes(), 1);
  // The failure path gives the device context back but leaves the palette, which belongs to the
  // view until its window is destroyed.
  EXPECT_EQ(backend().TakenDCs(), 0);
  ClearLog();
  view->DestroyHandle();
  // No wgl call and no ReleaseDC follow, since the failed creation had already cleaned those up.
  EXPECT_EQ(log(), (std::vector<std::string>{"DestroyWindow(2)", "DeleteObject(3001)"}));
  EXPECT_EQ(backend().LivePalettes(), 0);
}

TEST_F(OGLViewPalette332Test, AFailedCreatePaletteLeavesNoPaletteToSelect) {
  backend().Fail().createPalette = true;
  view->HandleNeeded();
  // A missing palette does not stop creation: the format is still chosen and the context made, and
  // Activate then skips selecting and realising because the palette handle is 0.
  EXPECT_TRUE(view->HasRenderContext());
  EXPECT_EQ(view->Palette(), 0U);
  ClearLog();
  view->Activate(true);
  EXPECT_EQ(log(), std::vector<std::string>{"wglMakeCurrent(1002, 2001)"});
}

TEST_F(OGLViewPalette332Test, RunningOutOfMemoryForThePaletteIsCaughtLikeTheOtherFailures) {
  // The hook is armed for the size of the palette record, so that allocation is the one to fail.
  // It is disarmed straight after, so that it cannot reach allocations made by the checks.
  plat::testing::FailNextAllocationOf(sizeof(plat::LogPalette));
  view->HandleNeeded();
  plat::testing::Disarm();
  // Creation stops after the first description, before CreatePalette, and the exception does not
  // leave HandleNeeded: it goes through the same cleanup as a failed call.
  EXPECT_EQ(After(log(), "GetDC(2) -> 1002"), (std::vector<std::string>{"DescribePixelFormat(1002, 1, 40)",
                                                                        "wglMakeCurrent(0, 0)", "ReleaseDC(2, 1002)"}));
  // The text of what() depends on the standard library, so it is taken from a fresh exception
  // instead of being written out.
  EXPECT_EQ(view->RenderContextError(), std::bad_alloc().what());
  EXPECT_FALSE(view->HasRenderContext());
  EXPECT_EQ(view->Palette(), 0U);
  EXPECT_EQ(backend().LivePalettes(), 0);
  EXPECT_EQ(backend().TakenDCs(), 0);
}

struct Layout {
  const char* name;
  Display display;
  // Entries worked out by hand: index, then red, green and blue.
  std::vector<std::array<int, 4>> spots;
};

void PrintTo(const Layout& layout, std::ostream* out) { *out << layout.name; }

class OGLViewPaletteLayoutTest : public OGLViewTest, public ::testing::WithParamInterface<Layout> {
 protected:
  OGLViewPaletteLayoutTest() : OGLViewTest(GetParam().display) {}
};

// The level of a channel, rounded by integer arithmetic rather than the view's own way.
int Level(int index, int bits, int shift) {
  // With mask 7 and level 2 this gives (2 * 510 + 7) / 14 = 73, which is 72.86 rounded to nearest.
  // The mask is odd, so an exact half cannot occur and the way of rounding halves does not matter.
  // A channel without bits has mask 0 and must return before the division.
  const int mask = (1 << bits) - 1;
  if (mask == 0) return 0;
  return (((index >> shift) & mask) * 255 * 2 + mask) / (2 * mask);
}

TEST_P(OGLViewPaletteLayoutTest, AnyOtherEightBitLayoutGetsAll256ComputedEntriesAndNoFixedOnes) {
  view->HandleNeeded();
  const auto palette = backend().PaletteContents(view->Palette());
  ASSERT_TRUE(palette.has_value());
  const auto entry = [&](int i) {
    const plat::PaletteEntry& e = palette->palPalEntry[i];
    return std::vector<int>{e.peRed, e.peGreen, e.peBlue, e.peFlags};
  };
  // The expected values are derived from the layout the display was given, not from anything the
  // view reports.
  const plat::PixelFormatDescriptor& f = GetParam().display.format;
  for (int i = 0; i < 256; ++i) {
    EXPECT_EQ(entry(i), (std::vector<int>{Level(i, f.cRedBits, f.cRedShift), Level(i, f.cGreenBits, f.cGreenShift),
                                          Level(i, f.cBlueBits, f.cBlueShift), 0}))
        << "entry " << i;
  }
  // These literals do not pass through Level, so a mistake shared by Level and the view would
  // still show. In the first layout index 91 is binary 010 110 11: red 2 of 7 is 73, green 6 of 7
  // is 219 and blue 3 of 3 is 255.
  for (const auto& [index, red, green, blue] : GetParam().spots) {
    EXPECT_EQ(entry(index), (std::vector<int>{red, green, blue, 0})) << "entry " << index;
  }
}

// Indices 3, 91 and 164 are in the fixed table of 3-3-2; here they keep their computed values.
INSTANTIATE_TEST_SUITE_P(Layouts, OGLViewPaletteLayoutTest,
                         ::testing::Values(Layout{"RedHighBlueLow",
                                                  Display::Palette8(3, 5, 3, 2, 2, 0),
                                                  {{3, 0, 0, 255}, {91, 73, 219, 255}, {164, 182, 36, 0}}},
                                           Layout{"NoBlueBits",
                                                  Display::Palette8(4, 0, 4, 4, 0, 0),
                                                  {{3, 51, 0, 0}, {91, 187, 85, 0}, {255, 255, 255, 0}}},
                                           Layout{"ShiftedThreeThreeTwo",
                                                  Display::Palette8(3, 1, 3, 4, 2, 6),
                                                  {{3, 36, 0, 0}, {91, 182, 182, 85}}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A palette-managed display with 16 colour bits: the palette has 256 entries, none filled.
class OGLViewWidePaletteTest : public OGLViewTest {
 protected:
  OGLViewWidePaletteTest() : OGLViewTest(Wide()) {}
  // Static because it runs to supply the base constructor's argument, before any part of the
  // object exists.
  static Display Wide() {
    Display wide = Display::Palette8(5, 11, 6, 5, 5, 0);
    // The helper makes an 8-bit format; raising the colour bits to 16 keeps the display
    // palette-managed but takes it out of the case in which entries are computed.
    wide.format.cColorBits = 16;
    return wide;
  }
};

TEST_F(OGLViewWidePaletteTest, NoEntryIsFilled) {
  view->HandleNeeded();
  const auto palette = backend().PaletteContents(view->Palette());
  ASSERT_TRUE(palette.has_value());
  EXPECT_EQ(palette->palNumEntries, 256);
  // A value-initialised entry is zero in its colours and its flags, so this also rules out
  // leftover memory in the record.
  for (const plat::PaletteEntry& e : palette->palPalEntry) EXPECT_EQ(e, plat::PaletteEntry{});
}

}  // namespace
}  // namespace ogl::testing
