// The device books that the backends share, seen through the testing backend: a window's
// pixel format taken once (the window system asked only the first time), the palette each
// device context holds, and device contexts that are unknown once their window is gone.
#include <gtest/gtest.h>

#include "QuietSink.h"
#include "TestingEnvironment.h"
#include "platform/Backend.h"

namespace {

using plat::HDC;
using plat::HWND;
using plat::testing::TestingEnvironment;
using testsupport::QuietSink;

class DeviceBooksTest : public TestingEnvironment {
 protected:
  HWND MakeWindow() {
    plat::WindowParams params;
    params.style = plat::WS_VISIBLE;
    params.width = 64;
    params.height = 48;
    params.classStyle = plat::CS_OWNDC;
    return backend().CreateNativeWindow(params, sink_);
  }
  // A second pixel format beside the display's own (format 1).
  int SecondFormat(HDC dc) {
    const int attributes[] = {plat::WGL_DEPTH_BITS_ARB, 16, plat::WGL_SAMPLES_ARB, 4, 0};
    int formats[1] = {0};
    unsigned count = 0;
    backend().wglChoosePixelFormatARB(dc, attributes, formats, count);
    return count == 1 ? formats[0] : 0;
  }

 private:
  QuietSink sink_;
};

TEST_F(DeviceBooksTest, AWindowTakesItsPixelFormatOnceAndKeepsItAfterARefusal) {
  constexpr int kSecond = -1;  // stands for the second format, known once the window exists
  struct Case {
    const char* name;
    int first;
    int then;
    int kept;           // the format the window has in the end
    bool firstRefused;  // the window system refuses the first request
    bool thenTaken;
  };
  const Case cases[] = {
      {"the same format again", 1, 1, 1, false, true},
      {"another after the first", 1, kSecond, 1, false, false},
      {"an unknown one after the first", 1, 99, 1, false, false},
      {"one after an unknown one", 99, 1, 1, false, true},
      {"one after a refusal", 1, kSecond, kSecond, true, true},
  };
  for (const Case& c : cases) {
    const HDC dc = backend().GetDC(MakeWindow());
    const int second = SecondFormat(dc);
    ASSERT_GT(second, 1) << c.name;
    const auto format = [&](int f) { return f == kSecond ? second : f; };
    backend().Fail().setPixelFormat = c.firstRefused;
    EXPECT_EQ(backend().SetPixelFormat(dc, format(c.first), nullptr), c.first != 99 && !c.firstRefused) << c.name;
    backend().Fail().setPixelFormat = false;
    EXPECT_EQ(backend().SetPixelFormat(dc, format(c.then), nullptr), c.thenTaken) << c.name;
    EXPECT_EQ(backend().GetPixelFormat(dc), format(c.kept)) << c.name;
  }
}

TEST_F(DeviceBooksTest, TheSameFormatAgainIsAnsweredByTheBooksWithoutAskingTheSystem) {
  const HDC dc = backend().GetDC(MakeWindow());
  ASSERT_TRUE(backend().SetPixelFormat(dc, 1, nullptr));
  backend().Fail().setPixelFormat = true;
  EXPECT_TRUE(backend().SetPixelFormat(dc, 1, nullptr));
  EXPECT_EQ(backend().GetPixelFormat(dc), 1);
}

TEST_F(DeviceBooksTest, EachDeviceContextHoldsItsOwnPaletteFromTheDefaultOn) {
  const HDC one = backend().GetDC(MakeWindow());
  const HDC other = backend().GetDC(MakeWindow());
  ASSERT_NE(one, other);
  plat::LogPalette block;
  block.palVersion = 0x300;
  block.palNumEntries = 1;
  const plat::HPALETTE palette = backend().CreatePalette(&block);
  EXPECT_EQ(backend().SelectPalette(one, palette, false), plat::testing::TestingBackend::kDefaultPalette);
  EXPECT_EQ(backend().SelectPalette(other, palette, false), plat::testing::TestingBackend::kDefaultPalette)
      << "selecting into one device context leaves the other's as it was";
  EXPECT_EQ(backend().SelectPalette(one, palette, false), palette);
}

TEST_F(DeviceBooksTest, TheDeviceContextOfADestroyedWindowIsUnknown) {
  const HWND window = MakeWindow();
  const HDC dc = backend().GetDC(window);
  ASSERT_TRUE(backend().SetPixelFormat(dc, 1, nullptr));
  backend().DestroyNativeWindow(window);
  EXPECT_EQ(backend().GetPixelFormat(dc), 0);
  EXPECT_FALSE(backend().SetPixelFormat(dc, 1, nullptr));
  EXPECT_EQ(backend().SelectPalette(dc, 0, false), 0U);
  EXPECT_EQ(backend().GetDC(window), 0U);
  EXPECT_EQ(backend().ReleaseDC(window, dc), 0);
}

}  // namespace
