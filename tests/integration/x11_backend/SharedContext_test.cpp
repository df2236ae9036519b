// One rendering context made current on several views' GL windows in turn, as views of one
// context group draw: each window keeps what Mesa made for it (its shared-memory image), so
// moving the context costs no new image, and every view shows its own frame; a view's window
// destroyed while the context is bound there leaves the context to the others.
#include <dlfcn.h>
#include <gmock/gmock.h>
#include <sys/shm.h>

#include <algorithm>
#include <array>
#include <atomic>

#include "BackendFixture.h"

namespace {

std::atomic<int> sharedSegments{0};

}  // namespace

// Exported from the check, so that Mesa's calls come here first and are counted.
extern "C" int shmget(key_t key, size_t size, int flags) {
  using Function = int (*)(key_t, size_t, int);
  static const auto next = reinterpret_cast<Function>(dlsym(RTLD_NEXT, "shmget"));
  ++sharedSegments;
  return next(key, size, flags);
}

namespace x11check {
namespace {

struct ViewColour {
  float red;
  float green;
  float blue;
  Rgb seen;
};

constexpr std::array<ViewColour, 3> kViews{{
    {1.0F, 0.0F, 0.0F, {255, 0, 0}},
    {0.0F, 0.0F, 1.0F, {0, 0, 255}},
    {0.0F, 128.0F / 255.0F, 0.0F, {0, 128, 0}},
}};

class X11SharedContextTest : public X11BackendTest {
 protected:
  void SetUp() override {
    X11BackendTest::SetUp();
    top_ = CreateTopLevel(form_);
    for (std::size_t i = 0; i < kViews.size(); ++i) {
      const int left = 8 + static_cast<int>(i) * 100;
      views_[i] = CreateChild(top_, sinks_[i], {left, 8, left + 90, 98}, plat::CS_OWNDC);
      dcs_[i] = backend_->GetDC(views_[i]);
      WaitUntilOnServer(views_[i], top_);
    }
    const plat::PixelFormatDescriptor request = ViewRequest();
    for (const HDC dc : dcs_)
      ASSERT_TRUE(backend_->SetPixelFormat(dc, backend_->ChoosePixelFormat(dc, &request), &request));
    ShowAndWaitForPaint(form_);
    context_ = backend_->wglCreateContext(dcs_[0]);
    ASSERT_NE(context_, 0U);
  }

  void TearDown() override {
    if (context_ != 0) backend_->wglDeleteContext(context_);
    X11BackendTest::TearDown();
  }

  // One frame of view `i` with the context moved to it.
  void DrawView(std::size_t i) {
    ASSERT_TRUE(backend_->wglMakeCurrent(dcs_[i], context_));
    glViewport(0, 0, 90, 90);
    glClearColor(kViews[i].red, kViews[i].green, kViews[i].blue, 1.0F);
    glClear(GL_COLOR_BUFFER_BIT);
    ASSERT_TRUE(backend_->SwapBuffers(dcs_[i]));
  }

  void ExpectShown(std::size_t i) {
    EXPECT_TRUE(RunUntil([&] { return PixelAt(observer_, views_[i], 45, 45) == kViews[i].seen; }, 1000ms))
        << "view " << i << ": " << ::testing::PrintToString(PixelAt(observer_, views_[i], 45, 45));
  }

  RecordingSink form_{*backend_, "Form1", journal_};
  std::array<RecordingSink, kViews.size()> sinks_{RecordingSink{*backend_, "GL1", journal_},
                                                  RecordingSink{*backend_, "GL2", journal_},
                                                  RecordingSink{*backend_, "GL3", journal_}};
  HWND top_ = 0;
  std::array<HWND, kViews.size()> views_{};
  std::array<HDC, kViews.size()> dcs_{};
  plat::HGLRC context_ = 0;
};

// Mesa frees the image of a plain X window when the context leaves it and makes it again at
// the window's next frame: sixteen views sharing a context paid a new image for every frame.
TEST_F(X11SharedContextTest, MovingTheContextAmongViewsMakesNoNewImages) {
  const int before = sharedSegments;
  for (std::size_t i = 0; i < kViews.size(); ++i) DrawView(i);
  const int firstPass = sharedSegments - before;
  if (firstPass == 0) GTEST_SKIP() << "Mesa draws without shared memory on this server";

  for (int pass = 0; pass < 10; ++pass) {
    for (std::size_t i = 0; i < kViews.size(); ++i) DrawView(i);
  }
  EXPECT_EQ(sharedSegments - before, firstPass) << "shared-memory segments made after the first pass";
  for (std::size_t i = 0; i < kViews.size(); ++i) ExpectShown(i);
}

TEST_F(X11SharedContextTest, AViewDestroyedWithTheContextBoundThereLeavesItToTheOthers) {
  StderrCapture errors;
  for (std::size_t i = 0; i < kViews.size(); ++i) DrawView(i);
  backend_->DestroyNativeWindow(views_[2]);
  EXPECT_EQ(backend_->wglGetCurrentContext(), 0U) << "the context was bound to the window that went";

  for (std::size_t i = 0; i < 2; ++i) DrawView(i);
  for (std::size_t i = 0; i < 2; ++i) ExpectShown(i);
  backend_->wglMakeCurrent(0, 0);
  EXPECT_TRUE(backend_->wglDeleteContext(context_));
  context_ = 0;
  XSync(observer_, False);
  RunUntil([] { return false; }, 100ms);
  EXPECT_EQ(errors.Text(), "") << "no X error reported";
}

// The server frees a GLX window with its X window; Mesa's record of it goes when the backend
// forgets the window, and asking the server for what it freed already is no error to report.
TEST_F(X11SharedContextTest, AFormAnotherClientDestroysTakesTheViewsGLXWindowsWithoutAReport) {
  for (std::size_t i = 0; i < kViews.size(); ++i) DrawView(i);
  StderrCapture errors;
  XDestroyWindow(observer_, top_);
  XSync(observer_, False);
  EXPECT_TRUE(RunUntil([&] { return std::ranges::find(journal_, "Form1.Destroyed") != journal_.end(); }))
      << "the backend did not hear of it";
  RunUntil([] { return false; }, 200ms);
  EXPECT_EQ(backend_->wglGetCurrentContext(), 0U) << "the context was bound to a view that went";
  EXPECT_EQ(errors.Text(), "");
}

}  // namespace
}  // namespace x11check
