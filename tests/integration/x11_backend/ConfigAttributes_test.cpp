// The GLX FB configs' attributes are asked of GLX once each: the check counts every
// glXGetFBConfigAttrib the backend makes (this program's own definition, exported, comes
// before the library's and hands each call on), while the pixel formats are described,
// chosen and read.
#include <dlfcn.h>
#include <gmock/gmock.h>

#include <map>
#include <set>
#include <utility>

#include "BackendFixture.h"

namespace {

// How often each config's attribute was asked for.
std::map<std::pair<GLXFBConfig, int>, int>& Asked() {
  static std::map<std::pair<GLXFBConfig, int>, int> asked;
  return asked;
}

}  // namespace

extern "C" int glXGetFBConfigAttrib(Display* display, GLXFBConfig config, int attribute, int* value) {
  using Function = int (*)(Display*, GLXFBConfig, int, int*);
  static const auto next = reinterpret_cast<Function>(dlsym(RTLD_NEXT, "glXGetFBConfigAttrib"));
  ++Asked()[{config, attribute}];
  return next(display, config, attribute, value);
}

namespace x11check {
namespace {

class X11ConfigAttributesTest : public X11BackendTest {
 protected:
  void SetUp() override {
    X11BackendTest::SetUp();
    top_ = CreateTopLevel(form_);
    view_ = CreateChild(top_, gl_, {8, 8, 100, 80}, plat::CS_OWNDC);
    dc_ = backend_->GetDC(view_);
  }

  RecordingSink form_{*backend_, "Form1", journal_};
  RecordingSink gl_{*backend_, "GL1", journal_};
  HWND top_ = 0;
  HWND view_ = 0;
  HDC dc_ = 0;
};

TEST_F(X11ConfigAttributesTest, EachConfigsAttributeIsAskedOnceHoweverOftenTheFormatsAreRead) {
  Asked().clear();
  const int formats = backend_->DescribePixelFormat(dc_, 1, 0, nullptr);
  ASSERT_GT(formats, 1);
  plat::PixelFormatDescriptor request{};
  request.nSize = sizeof request;
  request.dwFlags = plat::PFD_DRAW_TO_WINDOW | plat::PFD_SUPPORT_OPENGL | plat::PFD_DOUBLEBUFFER;
  request.cColorBits = 24;
  request.cDepthBits = 32;
  const int attributes[] = {plat::WGL_DEPTH_BITS_ARB, plat::WGL_SAMPLES_ARB, plat::WGL_COLOR_BITS_ARB,
                            plat::WGL_ACCELERATION_ARB};
  int values[4] = {};
  for (int round = 0; round < 2; ++round) {
    for (int format = 1; format <= formats; ++format) {
      plat::PixelFormatDescriptor described;
      ASSERT_EQ(backend_->DescribePixelFormat(dc_, format, sizeof described, &described), formats);
      ASSERT_TRUE(backend_->wglGetPixelFormatAttribivARB(dc_, format, attributes, values));
    }
    ASSERT_GE(backend_->ChoosePixelFormat(dc_, &request), 1);
  }
  ASSERT_FALSE(Asked().empty()) << "none of the backend's glXGetFBConfigAttrib calls came here";
  std::set<GLXFBConfig> configsAsked;
  int askedAgain = 0;
  int example = 0;  // an attribute asked again
  for (const auto& [asked, times] : Asked()) {
    configsAsked.insert(asked.first);
    if (times > 1) example = asked.second;
    askedAgain += times > 1 ? 1 : 0;
  }
  EXPECT_EQ(askedAgain, 0) << "config attributes asked more than once, among them 0x" << std::hex << example;
  int configs = 0;
  XFree(glXGetFBConfigs(observer_, DefaultScreen(observer_), &configs));
  // The window configs come from GLX's own choice, without asking each of the screen's.
  EXPECT_LE(configsAsked.size(), static_cast<std::size_t>(formats)) << "of the screen's " << configs << " configs";
}

}  // namespace
}  // namespace x11check
