// A refused context request on the testing backend: the reason it leaves, the errors that
// follow from it naming the view, and the line that OGL_REPORT_REFUSALS writes for each
// refusal (and nothing without it).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "OGLViewFixture.h"
#include "ScopedVariable.h"
#include "platform/Exceptions.h"

namespace ogl::testing {
namespace {

// Where a save that must be refused would write (a name no other test uses).
constexpr const char* kNeverWritten = "refused-view-never-written.png";

using plat::testing::GLLimits;
using plat::testing::TestingBackend;

struct Refusal {
  const char* name;
  void (*refuse)(TestingBackend&, TOGLView&);
  const char* reason;
};

// First the failures without a reason of the system's, before a refusal leaves one.
const Refusal kRefusals[] = {
    {"device context", [](TestingBackend& b, TOGLView&) { b.Fail().getDC = true; }, "GetDC() failed."},
    {"context", [](TestingBackend& b, TOGLView&) { b.Fail().createContext = true; }, "wglCreateContext() failed."},
    {"samples",
     [](TestingBackend& b, TOGLView& v) {
       b.Limits().maxSamples = 0;
       v.SetSamples(4);
     },
     "no pixel format with 4 samples"},
    {"vsync",
     [](TestingBackend& b, TOGLView& v) {
       b.Limits().swapControl = false;
       v.SetSwapInterval(1);
     },
     "swap interval 1 not available: no swap interval 1"},
    {"version",
     [](TestingBackend& b, TOGLView& v) {
       b.Limits().maxCoreVersion = 41;
       v.SetContextMajor(4);
       v.SetContextMinor(6);
       v.SetContextProfile(cpCore);
     },
     "GL 4.6 core profile not available: 4.1"},
    {"size",
     [](TestingBackend& b, TOGLView&) {
       b.SetMaxDrawableSize({200, 200});
     },
     "the view's 297 by 249 pixels exceed the largest OpenGL frame, 200 by 200"},
};

class OGLViewRefusalsTest : public OGLViewTest {
 protected:
  // Refuses `r` to a new view of `name` (unnamed when empty) and returns what was written.
  std::string Refuse(const Refusal& r, const char* name, bool fallback = false) {
    backend().Limits() = GLLimits{};
    backend().Fail() = {};
    backend().SetMaxDrawableSize({16384, 16384});
    if (subject != nullptr) Free(subject);
    // Placed on the form, whose window exists, only once it is refused: that makes its window.
    subject = new TOGLView(form);
    subject->SetBounds(8, 8, 297, 249);
    subject->SetName(name);
    subject->SetFormatFallback(fallback);
    r.refuse(backend(), *subject);
    ::testing::internal::CaptureStderr();
    subject->SetParent(form);
    subject->HandleNeeded();
    return ::testing::internal::GetCapturedStderr();
  }
  TOGLView* subject = nullptr;
};

TEST_F(OGLViewRefusalsTest, ARefusalLeavesItsReasonAndTheErrorsThatFollowNameTheViewAndGiveIt) {
  const ScopedVariable quiet("OGL_REPORT_REFUSALS", nullptr);
  for (const Refusal& r : kRefusals) {
    for (const char* name : {"GL1", ""}) {
      EXPECT_EQ(Refuse(r, name), "") << r.name << ": nothing is shown by default";
      EXPECT_FALSE(subject->HasRenderContext()) << r.name;
      EXPECT_EQ(subject->RenderContextError(), r.reason) << r.name;
      const std::string shownAs = *name != '\0' ? name : "TOGLView";
      EXPECT_THAT([&] { subject->SaveFrameToFile(kNeverWritten); },
                  ::testing::ThrowsMessage<plat::Exception>("cannot save the frame of " + shownAs + ": " + r.reason))
          << r.name;
    }
  }
}

TEST_F(OGLViewRefusalsTest, WithTheSwitchOnEachRefusalIsOneLineNamingTheViewAndWhatWasRefused) {
  const ScopedVariable on("OGL_REPORT_REFUSALS", "1");
  for (const Refusal& r : kRefusals) {
    EXPECT_EQ(Refuse(r, "GL1"), std::string("ogl: GL1: ") + r.reason + "\n") << r.name;
  }
  // A view that outgrows its context gives it up, which is a refusal too.
  backend().SetMaxDrawableSize({400, 400});
  auto* growing = NewView();
  growing->SetName("GL2");
  growing->HandleNeeded();
  ASSERT_TRUE(growing->HasRenderContext());
  ::testing::internal::CaptureStderr();
  growing->SetBounds(8, 8, 500, 249);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "ogl: GL2: the view's 500 by 249 pixels exceed the largest OpenGL frame, 400 by 400\n");
}

TEST_F(OGLViewRefusalsTest, OnlyOneAndZeroAreTheSwitchsValuesAndAnotherIsTakenAsOneSayingSo) {
  struct Case {
    const char* value;
    const char* written;
  };
  const Case cases[] = {
      {"0", ""},
      {"", ""},
      {"yes",
       "ogl: OGL_REPORT_REFUSALS=yes is taken as 1 (1 reports refusals, 0 not)\n"
       "ogl: GL1: no pixel format with 4 samples\n"},
  };
  for (const Case& c : cases) {
    const ScopedVariable value("OGL_REPORT_REFUSALS", c.value);
    EXPECT_EQ(Refuse(kRefusals[2], "GL1"), c.written) << "OGL_REPORT_REFUSALS=" << c.value;
  }
}

TEST_F(OGLViewRefusalsTest, WhatFormatFallbackGivesUpIsReportedAndTheContextIsMade) {
  const ScopedVariable on("OGL_REPORT_REFUSALS", "1");
  const char* const written[] = {
      "ogl: GL1: no pixel format with 4 samples (FormatFallback took the nearest)\n",
      "ogl: GL1: swap interval 1 not available: no swap interval 1 (FormatFallback kept the system's own)\n",
      "ogl: GL1: GL 4.6 core profile not available: 4.1 (FormatFallback took it)\n",
  };
  for (int i = 0; i < 3; ++i) {
    const Refusal& r = kRefusals[i + 2];
    EXPECT_EQ(Refuse(r, "GL1", true), written[i]) << r.name;
    EXPECT_TRUE(subject->HasRenderContext()) << subject->RenderContextError();
  }
}

}  // namespace
}  // namespace ogl::testing
