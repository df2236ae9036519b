// Frames only when the compositor will show them: a window whose OpenGL frame the compositor
// has not yet shown is not asked to paint again until it asks for the next one, however
// often the program invalidates it, while the timers keep their grid; a child hidden and
// shown again paints at once, although the frame it presented last was never shown.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "pacing/PresentingWindow.h"
#include "platform/Backend.h"

namespace {

using namespace std::chrono_literals;

using pacing::Animation;
using pacing::PresentingWindow;
using pacing::RunFor;

class FramePacing : public ::testing::Test {
 protected:
  void SetUp() override { plat::InstallBackend(plat::CreateSystemBackend()); }
  void TearDown() override { plat::InstallBackend(nullptr); }

  static plat::HWND Make(PresentingWindow& sink, plat::HWND parent, int width, int height) {
    return pacing::MakeWindow(sink, parent, width, height);
  }
};

TEST_F(FramePacing, AWindowPaintsOncePerFrameTheCompositorAsksForWhileTheTimerKeepsItsGrid) {
  PresentingWindow form;
  ASSERT_NE(Make(form, 0, 200, 150), 0U);
  plat::CurrentBackend().ShowNativeWindow(form.handle, true);
  Animation animation(form.handle);
  const plat::TimerId timer = plat::CurrentBackend().SetTimer(animation, 2);
  RunFor(1000ms);
  plat::CurrentBackend().KillTimer(timer);
  ASSERT_GE(form.frames, 10) << "the compositor asked for too few frames to judge";
  // Weston's headless output repaints at 60 Hz; a frame for every tick would be 500.
  EXPECT_LE(form.frames, 75) << animation.ticks << " ticks";
  // A frame per tick would make them equal; a slow build on a busy machine merges more ticks.
  EXPECT_GE(animation.ticks, 3 * form.frames) << "paints did not wait for the compositor";
  EXPECT_GE(animation.ticks, 100) << "the timer lost its grid";
  plat::CurrentBackend().DestroyNativeWindow(form.handle);
}

TEST_F(FramePacing, AChildShownAgainPaintsAtOnce) {
  PresentingWindow form;
  PresentingWindow view;
  ASSERT_NE(Make(form, 0, 200, 150), 0U);
  ASSERT_NE(Make(view, form.handle, 100, 80), 0U);
  plat::CurrentBackend().ShowNativeWindow(form.handle, true);
  RunFor(300ms);
  ASSERT_GE(view.frames, 1);
  // Hidden right after a present, before the compositor could show that frame.
  const int shown = view.frames;
  plat::InvalidateRect(view.handle, nullptr, false);
  const auto limit = std::chrono::steady_clock::now() + 2s;
  while (view.frames == shown && std::chrono::steady_clock::now() < limit) RunFor(5ms);
  ASSERT_GT(view.frames, shown);
  plat::CurrentBackend().ShowNativeWindow(view.handle, false);
  RunFor(100ms);
  const int before = view.frames;
  plat::CurrentBackend().ShowNativeWindow(view.handle, true);
  RunFor(300ms);
  EXPECT_GT(view.frames, before) << "the child shown again never painted";
  plat::CurrentBackend().DestroyNativeWindow(form.handle);
}

}  // namespace
