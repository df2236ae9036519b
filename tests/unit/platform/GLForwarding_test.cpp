// The books' OpenGL forwards as a backend sees them: the step that a backend takes before a
// context is bound to its window (X11 makes the window's GLX window anew there) comes only
// when that window and that context exist, and never for a release.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QuietSink.h"
#include "platform/Backend.h"
#include "platform/testing/TestingBackend.h"

namespace {

using plat::HDC;
using plat::HGLRC;
using plat::HWND;
using testsupport::QuietSink;

// The testing backend, noting the device contexts of the windows prepared for binding.
class PreparingBackend : public plat::testing::TestingBackend {
 public:
  std::vector<HDC> prepared;

 protected:
  void PrepareToBind(plat::core::WindowRecord& window) override { prepared.push_back(window.dc); }
};

struct BindCase {
  const char* what;
  bool knownDC;
  bool knownContext;
  bool release;
  bool made;
  bool prepared;
};

class GLForwardingTest : public ::testing::TestWithParam<BindCase> {};

TEST_P(GLForwardingTest, TheWindowIsPreparedOnlyWhenItsContextCanBeBound) {
  const BindCase& c = GetParam();
  PreparingBackend backend;
  QuietSink sink;
  plat::WindowParams params;
  params.width = 32;
  params.height = 32;
  params.classStyle = plat::CS_OWNDC;
  const HWND window = backend.CreateNativeWindow(params, sink);
  const HDC dc = backend.GetDC(window);
  ASSERT_TRUE(backend.SetPixelFormat(dc, 1, nullptr));
  const HGLRC context = backend.wglCreateContext(dc);
  ASSERT_NE(context, HGLRC{0});

  const HGLRC bound = c.release ? HGLRC{0} : (c.knownContext ? context : context + 100);
  EXPECT_EQ(backend.wglMakeCurrent(c.knownDC ? dc : dc + 100, bound), c.made);
  EXPECT_EQ(backend.prepared, c.prepared ? std::vector<HDC>{dc} : std::vector<HDC>{});
  EXPECT_EQ(backend.wglGetCurrentContext(), c.made && !c.release ? context : HGLRC{0});
}

INSTANTIATE_TEST_SUITE_P(Binding, GLForwardingTest,
                         ::testing::Values(BindCase{"KnownWindowAndContext", true, true, false, true, true},
                                           BindCase{"UnknownDeviceContext", false, true, false, false, false},
                                           BindCase{"UnknownContext", true, false, false, false, false},
                                           BindCase{"Release", true, true, true, true, false},
                                           BindCase{"ReleaseOnAnUnknownDeviceContext", false, true, true, true, false}),
                         [](const ::testing::TestParamInfo<BindCase>& info) { return std::string(info.param.what); });

}  // namespace
