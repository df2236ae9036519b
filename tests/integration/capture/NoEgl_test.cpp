// The view on the headless backend when EGL cannot be had (the test runs with no EGL vendor
// library, or no Mesa drivers): no crash, no context, the view's readable context error, and
// no picture to capture. (The one line that says why is checked with the demo.)
#include <gtest/gtest.h>

#include "CaptureFixture.h"

namespace capturetest {
namespace {

using HeadlessWithoutEglTest = CaptureTest;

TEST_P(HeadlessWithoutEglTest, TheViewHasNoContextAndSaysWhy) {
  view->HandleNeeded();
  ASSERT_NE(view->WindowHandle(), 0U) << "the window exists without OpenGL";
  EXPECT_FALSE(view->HasRenderContext());
  EXPECT_EQ(view->RenderContextError(), "wglCreateContext() failed.");
  form->Show();
  EXPECT_TRUE(view->CaptureFrame().Empty());
}

INSTANTIATE_TEST_SUITE_P(Headless, HeadlessWithoutEglTest, ::testing::Values("headless"));

}  // namespace
}  // namespace capturetest
