// The input probe on a private Xvfb, driven by XTest from a connection of the test's own:
// every kind of input event reaches the probe's view once, with the arguments the user's
// actions give it: a drag, clicks, the wheels, keys, an accented letter from a dead key or a
// compose sequence, the focus moving, and the view's pointer shape.
#include <gmock/gmock.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <thread>

#include "ProbeRun.h"
#include "XProbe.h"
// Key symbols only: Xlib itself would bring macros that clash with GoogleTest.
#include <X11/keysym.h>

namespace inputprobe {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using namespace std::chrono_literals;

constexpr unsigned kLeft = 1;

class InputProbeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* program = std::getenv("OGL_TEST_INPUT_PROBE");
    ASSERT_NE(program, nullptr) << "OGL_TEST_INPUT_PROBE names the probe";
    // Off the window, wherever an earlier test left it.
    xprobe::MovePointerTo(display(), xprobe::RootWindowOf(display()), 1000, 700);
    // A UTF-8 locale, whose compose table has the dead keys' and the Compose key's sequences.
    probe = std::make_unique<ProbeRun>(program, std::vector<std::string>{"LC_ALL=C.UTF-8"});
    ASSERT_TRUE(probe->WaitFor("View.Paint", 10s)) << ::testing::PrintToString(probe->Lines());
    const auto found = xprobe::WaitForWindowByTitle(display(), "InputProbe", 5s);
    ASSERT_TRUE(found);
    window = *found;
    for (const Window child : xprobe::Children(display(), window)) {
      if (xprobe::GeometryInParent(display(), child) == xprobe::Geometry{8, 8, 240, 180}) view = child;
      if (xprobe::GeometryInParent(display(), child) == xprobe::Geometry{256, 8, 48, 48}) other = child;
    }
    ASSERT_NE(view, 0U);
    ASSERT_NE(other, 0U);
    // The view has the focus from the start, as the first control in tab order.
    probe->Drain(200ms);
    ASSERT_THAT(probe->Lines(), ElementsAre("View.Enter", "View.Paint"));
    probe->Clear();
  }

  Display* display() const { return connection.display(); }
  // Does `action`, then reads until the probe has printed `line`.
  template <class Action>
  void Expect(const std::string& line, Action&& action) {
    action();
    ASSERT_TRUE(probe->WaitFor(line)) << line << " never came: " << ::testing::PrintToString(probe->Lines());
  }
  void Click(unsigned button = kLeft) {
    xprobe::PressButton(display(), button, true);
    xprobe::PressButton(display(), button, false);
  }
  void Tap(unsigned long symbol) {
    xprobe::PressKeySymbol(display(), symbol, true);
    xprobe::PressKeySymbol(display(), symbol, false);
  }
  // All the probe printed, once nothing more comes.
  const std::vector<std::string>& Settled() {
    probe->Drain(300ms);
    return probe->Lines();
  }

  xprobe::Connection connection;
  std::unique_ptr<ProbeRun> probe;
  Window window = 0;
  Window view = 0;
  Window other = 0;
};

TEST_F(InputProbeTest, ADragOnTheViewReportsItsPressMovesAndReleaseInTheViewsPixels) {
  Expect("View.MouseMove([], 20, 30)", [&] { xprobe::MovePointerTo(display(), view, 20, 30); });
  Expect("View.MouseDown(mbLeft, [ssLeft], 20, 30)", [&] { xprobe::PressButton(display(), kLeft, true); });
  Expect("View.MouseMove([ssLeft], 60, 70)", [&] { xprobe::MovePointerTo(display(), view, 60, 70); });
  // Over the form beside the view: still the view's, at a place outside its client area.
  Expect("View.MouseMove([ssLeft], 290, 200)", [&] { xprobe::MovePointerTo(display(), view, 290, 200); });
  Expect("View.MouseUp(mbLeft, [], 290, 200)", [&] { xprobe::PressButton(display(), kLeft, false); });
  EXPECT_THAT(Settled(),
              ElementsAre("View.MouseEnter", "View.MouseMove([], 20, 30)", "View.MouseDown(mbLeft, [ssLeft], 20, 30)",
                          "View.MouseMove([ssLeft], 60, 70)", "View.MouseMove([ssLeft], 290, 200)",
                          "View.MouseUp(mbLeft, [], 290, 200)", "View.MouseLeave"));
}

// While the pointer keeps moving, the loop takes its moves once per tick (every 10 ms at
// least), merged into one: a thousand moves a second reach the handler a hundred times.
TEST_F(InputProbeTest, AMovingPointerReachesTheHandlerOncePerTickAtItsLatestPlace) {
  Expect("View.MouseMove([], 1, 1)", [&] { xprobe::MovePointerTo(display(), view, 1, 1); });
  probe->Clear();
  const auto start = std::chrono::steady_clock::now();
  for (int i = 2; i <= 201; ++i) {
    std::this_thread::sleep_until(start + std::chrono::milliseconds(i - 1));
    xprobe::MovePointerTo(display(), view, i, 50);
  }
  ASSERT_TRUE(probe->WaitFor("View.MouseMove([], 201, 50)")) << ::testing::PrintToString(probe->Lines());
  const std::vector<std::string>& moves = Settled();
  // 200 moves in 200 ms: about 20 deliveries, each at a place the pointer went through.
  EXPECT_LE(moves.size(), 30U) << ::testing::PrintToString(moves);
  EXPECT_GE(moves.size(), 10U) << ::testing::PrintToString(moves);
  EXPECT_EQ(moves.back(), "View.MouseMove([], 201, 50)");
}

TEST_F(InputProbeTest, AClickAndADoubleClickComeInTheClassLibrarysOrder) {
  Expect("View.MouseMove([], 40, 40)", [&] { xprobe::MovePointerTo(display(), view, 40, 40); });
  probe->Clear();
  Expect("View.MouseUp(mbLeft, [], 40, 40)", [&] { Click(); });
  Expect("View.DblClick", [&] { Click(); });
  EXPECT_THAT(Settled(),
              ElementsAre("View.MouseDown(mbLeft, [ssLeft], 40, 40)", "View.Click", "View.MouseUp(mbLeft, [], 40, 40)",
                          "View.DblClick", "View.MouseDown(mbLeft, [ssLeft, ssDouble], 40, 40)",
                          "View.MouseUp(mbLeft, [], 40, 40)"));
}

TEST_F(InputProbeTest, TheWheelsTurnIn120sWhereThePointerIs) {
  Expect("View.MouseMove([], 50, 60)", [&] { xprobe::MovePointerTo(display(), view, 50, 60); });
  probe->Clear();
  Expect("View.MouseWheelHorz([], 120, 50, 60)", [&] {
    for (const unsigned button : {4U, 5U, 6U, 7U}) Click(button);
  });
  EXPECT_THAT(Settled(), ElementsAre("View.MouseWheel([], 120, 50, 60)", "View.MouseWheel([], -120, 50, 60)",
                                     "View.MouseWheelHorz([], -120, 50, 60)", "View.MouseWheelHorz([], 120, 50, 60)"));
}

TEST_F(InputProbeTest, KeysGoToTheFocusedViewWithTheirCharacters) {
  Expect("View.KeyUp(16, [])", [&] {
    Tap(XK_a);
    xprobe::PressKeySymbol(display(), XK_Shift_L, true);
    Tap(XK_a);
    xprobe::PressKeySymbol(display(), XK_Shift_L, false);
  });
  EXPECT_THAT(Settled(), ElementsAre("View.KeyDown(65, [])", "View.KeyPress(U+0061)", "View.KeyUp(65, [])",
                                     "View.KeyDown(16, [ssShift])", "View.KeyDown(65, [ssShift])",
                                     "View.KeyPress(U+0041)", "View.KeyUp(65, [ssShift])", "View.KeyUp(16, [])"));
}

// Xvfb's keymap has neither dead keys nor a Compose key: a spare key code gets the symbol, as
// xmodmap would give it.
TEST_F(InputProbeTest, ADeadKeyOrAComposeSequenceTypesOneAccentedLetter) {
  const unsigned deadAcute = xprobe::MapSpareKey(display(), XK_dead_acute);
  const unsigned compose = xprobe::MapSpareKey(display(), XK_Multi_key);
  ASSERT_NE(deadAcute, 0U);
  ASSERT_NE(compose, 0U);
  Expect("View.KeyUp(69, [])", [&] {
    xprobe::PressKeyCode(display(), deadAcute, true);
    xprobe::PressKeyCode(display(), deadAcute, false);
    Tap(XK_e);
  });
  const std::vector<std::string> keys = Settled();
  EXPECT_THAT(keys, ElementsAre("View.KeyDown(222, [])", "View.KeyUp(222, [])", "View.KeyDown(69, [])",
                                "View.KeyPress(U+00E9)", "View.KeyUp(69, [])"));
  probe->Clear();
  Expect("View.KeyPress(U+00E9)", [&] {
    xprobe::PressKeyCode(display(), compose, true);
    xprobe::PressKeyCode(display(), compose, false);
    Tap(XK_apostrophe);
    Tap(XK_e);
  });
  const auto& composed = Settled();
  EXPECT_EQ(std::count_if(composed.begin(), composed.end(),
                          [](const std::string& line) { return line.starts_with("View.KeyPress("); }),
            1)
      << ::testing::PrintToString(composed);
}

TEST_F(InputProbeTest, APressAndTabMoveTheFocusWithExitBeforeEnter) {
  Expect("Other.Enter", [&] {
    xprobe::MovePointerTo(display(), other, 10, 10);
    Click();
  });
  Expect("View.Enter", [&] { Tap(XK_Tab); });
  EXPECT_THAT(Settled(), ElementsAre("View.Exit", "Other.Enter", "Other.Exit", "View.Enter", "View.KeyUp(9, [])"));
}

TEST_F(InputProbeTest, ThePointerShowsTheViewsCrossOverTheView) {
  xprobe::MovePointerTo(display(), window, 300, 200);
  probe->Drain(100ms);
  const std::string overForm = xprobe::CursorImageIdentity(display());
  Expect("View.MouseMove([], 30, 30)", [&] { xprobe::MovePointerTo(display(), view, 30, 30); });
  EXPECT_NE(xprobe::CursorImageIdentity(display()), overForm);
  EXPECT_NE(overForm, "none");
}

}  // namespace
}  // namespace inputprobe
