// The fallback order: from each request the next less demanding one and the part it gives up,
// through every step of the order to its end, and what a step keeps.
#include "FallbackOrder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace ogl::testing {
namespace {

// A request with 24 colour bits and a back buffer, and the parts the order gives up.
TOGLFormat Request(int samples, bool srgb, int stencil, int alpha, int depth, int major, int minor,
                   TContextProfile profile = cpCompatibility) {
  TOGLFormat request = kDefaultFormatRequest;
  request.Samples = samples;
  request.SRGB = srgb;
  request.StencilBits = stencil;
  request.AlphaBits = alpha;
  request.DepthBits = depth;
  request.ContextMajor = major;
  request.ContextMinor = minor;
  request.ContextProfile = profile;
  return request;
}

struct Step {
  const char* what;
  TOGLFormat from;
  std::optional<TOGLFormat> next;  // nothing at the order's end
  TFormatPart givenUp;
};

const Step kSteps[] = {
    {"samples halve", Request(16, true, 8, 8, 32, 4, 6), Request(8, true, 8, 8, 32, 4, 6), fpSamples},
    {"two samples are none", Request(2, true, 8, 8, 32, 4, 6), Request(0, true, 8, 8, 32, 4, 6), fpSamples},
    {"three samples are none", Request(3, false, 0, 0, 0, 1, 0), Request(0, false, 0, 0, 0, 1, 0), fpSamples},
    {"six samples become three", Request(6, false, 0, 0, 0, 1, 0), Request(3, false, 0, 0, 0, 1, 0), fpSamples},
    {"sRGB after samples", Request(0, true, 8, 8, 32, 4, 6), Request(0, false, 8, 8, 32, 4, 6), fpSRGB},
    {"stencil after sRGB", Request(0, false, 8, 8, 32, 4, 6), Request(0, false, 0, 8, 32, 4, 6), fpStencilBits},
    {"alpha after stencil", Request(0, false, 0, 8, 32, 4, 6), Request(0, false, 0, 0, 32, 4, 6), fpAlphaBits},
    {"32 depth bits become 16", Request(0, false, 0, 0, 32, 4, 6), Request(0, false, 0, 0, 16, 4, 6), fpDepthBits},
    {"24 depth bits become 16", Request(0, false, 0, 0, 24, 4, 6), Request(0, false, 0, 0, 16, 4, 6), fpDepthBits},
    {"16 depth bits become none", Request(0, false, 0, 0, 16, 4, 6), Request(0, false, 0, 0, 0, 4, 6), fpDepthBits},
    {"8 depth bits become none", Request(0, false, 0, 0, 8, 4, 6), Request(0, false, 0, 0, 0, 4, 6), fpDepthBits},
    {"the version last", Request(0, false, 0, 0, 0, 4, 6), Request(0, false, 0, 0, 0, 4, 5), fpVersion},
    {"4.0 to 3.3", Request(0, false, 0, 0, 0, 4, 0), Request(0, false, 0, 0, 0, 3, 3), fpVersion},
    {"3.0 to 2.1", Request(0, false, 0, 0, 0, 3, 0), Request(0, false, 0, 0, 0, 2, 1), fpVersion},
    {"2.0 to 1.5", Request(0, false, 0, 0, 0, 2, 0), Request(0, false, 0, 0, 0, 1, 5), fpVersion},
    {"1.3 to 1.2", Request(0, false, 0, 0, 0, 1, 3), Request(0, false, 0, 0, 0, 1, 2), fpVersion},
    {"a version beyond the list", Request(0, false, 0, 0, 0, 5, 0), Request(0, false, 0, 0, 0, 4, 6), fpVersion},
    {"a version between two", Request(0, false, 0, 0, 0, 3, 7), Request(0, false, 0, 0, 0, 3, 3), fpVersion},
    {"a core profile keeps its profile", Request(0, false, 0, 0, 0, 3, 3, cpCore),
     Request(0, false, 0, 0, 0, 3, 2, cpCore), fpVersion},
    {"a compatibility profile goes below 3.2", Request(0, false, 0, 0, 0, 3, 2), Request(0, false, 0, 0, 0, 3, 1),
     fpVersion},
    {"the end: 1.2", Request(0, false, 0, 0, 0, 1, 2), std::nullopt, fpVersion},
    {"the end: a core profile at 3.2", Request(0, false, 0, 0, 0, 3, 2, cpCore), std::nullopt, fpVersion},
    {"the end: the default context", Request(0, false, 0, 0, 0, 1, 0), std::nullopt, fpVersion},
};

TEST(FallbackOrder, EachRequestStepsToTheNextLessDemandingOneUntilTheEnd) {
  for (const Step& s : kSteps) {
    SCOPED_TRACE(s.what);
    const std::optional<TFallbackStep> step = NextFallback(s.from);
    ASSERT_EQ(step.has_value(), s.next.has_value());
    if (!step) continue;
    EXPECT_TRUE(step->Request == *s.next);
    EXPECT_EQ(step->GivenUp, s.givenUp);
  }
}

// What the order never gives up stays as asked at every step.
TEST(FallbackOrder, AWalkGivesUpThePartsInTurnAndKeepsTheRest) {
  TOGLFormat request = Request(4, true, 8, 8, 24, 3, 3, cpCore);
  request.ColorBits = 30;
  request.DoubleBuffered = false;
  request.DebugContext = true;
  request.SwapInterval = -1;
  std::vector<std::string> walked;
  while (const std::optional<TFallbackStep> step = NextFallback(request)) {
    request = step->Request;
    walked.push_back(std::to_string(step->GivenUp) + ": " + std::to_string(request.Samples) + " " +
                     std::to_string(request.SRGB) + " " + std::to_string(request.StencilBits) + " " +
                     std::to_string(request.AlphaBits) + " " + std::to_string(request.DepthBits) + " " +
                     std::to_string(request.ContextMajor) + "." + std::to_string(request.ContextMinor));
    EXPECT_EQ(request.ColorBits, 30);
    EXPECT_FALSE(request.DoubleBuffered);
    EXPECT_TRUE(request.DebugContext);
    EXPECT_EQ(request.SwapInterval, -1);
    EXPECT_EQ(request.ContextProfile, cpCore);
  }
  EXPECT_EQ(walked, (std::vector<std::string>{"0: 2 1 8 8 24 3.3", "0: 0 1 8 8 24 3.3", "1: 0 0 8 8 24 3.3",
                                              "2: 0 0 0 8 24 3.3", "3: 0 0 0 0 24 3.3", "4: 0 0 0 0 16 3.3",
                                              "4: 0 0 0 0 0 3.3", "5: 0 0 0 0 0 3.2"}));
}

// The view's refusals give up one part alone, whatever the others ask.
TEST(FallbackOrder, OnePartAloneStepsWithoutTheOthers) {
  const TOGLFormat asked = Request(4, true, 8, 8, 32, 4, 6);
  EXPECT_TRUE(GiveUpStep(asked, fpDepthBits) == Request(4, true, 8, 8, 16, 4, 6));
  EXPECT_TRUE(GiveUpStep(asked, fpVersion) == Request(4, true, 8, 8, 32, 4, 5));
  EXPECT_TRUE(GiveUpStep(asked, fpAlphaBits) == Request(4, true, 8, 0, 32, 4, 6));
  EXPECT_EQ(GiveUpStep(Request(0, false, 0, 0, 32, 4, 6), fpStencilBits), std::nullopt);
}

}  // namespace
}  // namespace ogl::testing
