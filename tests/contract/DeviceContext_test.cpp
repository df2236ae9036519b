// Device contexts, pixel formats, palettes and OpenGL contexts through the seam, as the view
// uses them, and their answers for handles that do not exist.
#include <gmock/gmock.h>

#include "ContractFixture.h"

namespace contract {
namespace {

// What the view asks for on a true-colour display.
plat::PixelFormatDescriptor ViewRequest() {
  plat::PixelFormatDescriptor wanted;
  // The structure carries its own size, as Win32 expects of its descriptors.
  wanted.nSize = sizeof wanted;
  wanted.nVersion = 1;
  wanted.dwFlags = plat::PFD_DRAW_TO_WINDOW | plat::PFD_SUPPORT_OPENGL | plat::PFD_DOUBLEBUFFER;
  wanted.iPixelType = plat::PFD_TYPE_RGBA;
  wanted.cColorBits = 24;
  // A wish rather than a demand: choosing a format finds a near match, and the test below accepts
  // 16 bits.
  wanted.cDepthBits = 32;
  wanted.iLayerType = plat::PFD_MAIN_PLANE;
  return wanted;
}

class ContractDCTest : public ContractTest {
 protected:
  // The child needs form_.handle, which Created has filled in by the time TopLevel returns. The
  // form is never shown here, so these tests work on a hidden window.
  ContractDCTest() : form_(TopLevel("form")), view_(Child("view", form_.handle, 8, 8, 120, 90, plat::CS_OWNDC)) {}

  // form_ must stay declared before view_, since members are initialised in this order and view_
  // is built from form_.
  RecordingWindow& form_;
  RecordingWindow& view_;
};

TEST_F(ContractDCTest, AWindowWithItsOwnDeviceContextGivesTheSameOneEachTime) {
  const plat::HDC dc = backend().GetDC(view_.handle);
  ASSERT_NE(dc, 0U);
  // Asked again without a release in between, so two releases follow, one for each GetDC.
  EXPECT_EQ(backend().GetDC(view_.handle), dc);
  EXPECT_EQ(backend().ReleaseDC(view_.handle, dc), 1);
  EXPECT_EQ(backend().ReleaseDC(view_.handle, dc), 1);
  // Differs from plain Win32, where a null window gives the screen's device context.
  EXPECT_EQ(backend().GetDC(0), 0U);
}

TEST_F(ContractDCTest, APixelFormatIsChosenDescribedAndSetOnce) {
  const plat::HDC dc = backend().GetDC(view_.handle);
  // Without a descriptor to fill, the call only tells the highest format number, which must be at
  // least 1.
  EXPECT_GE(backend().DescribePixelFormat(dc, 1, sizeof(plat::PixelFormatDescriptor), nullptr), 1);
  const plat::PixelFormatDescriptor wanted = ViewRequest();
  const int format = backend().ChoosePixelFormat(dc, &wanted);
  ASSERT_GE(format, 1);
  plat::PixelFormatDescriptor chosen;
  // The result is again the highest format number, not a plain success flag, so it cannot be below
  // the format described.
  ASSERT_GE(backend().DescribePixelFormat(dc, format, sizeof chosen, &chosen), format);
  EXPECT_EQ(chosen.nSize, sizeof chosen);
  // Every flag asked for must be there; further flags are allowed.
  EXPECT_EQ(chosen.dwFlags & wanted.dwFlags, wanted.dwFlags);
  EXPECT_GE(chosen.cColorBits, 24);
  EXPECT_GE(chosen.cDepthBits, 16);
  EXPECT_TRUE(backend().SetPixelFormat(dc, format, &wanted));
  // Win32 lets a window's pixel format be set only once, so repeating the same number is the one
  // second call that may succeed.
  EXPECT_TRUE(backend().SetPixelFormat(dc, format, &wanted)) << "the same format again changes nothing";
  backend().ReleaseDC(view_.handle, dc);
}

TEST_F(ContractDCTest, UnknownDeviceContextsHaveNoFormatsAndNoContexts) {
  plat::PixelFormatDescriptor described;
  const plat::PixelFormatDescriptor wanted = ViewRequest();
  constexpr plat::HDC kUnknown = 0;
  EXPECT_EQ(backend().DescribePixelFormat(kUnknown, 1, sizeof described, &described), 0);
  EXPECT_FALSE(backend().SetPixelFormat(kUnknown, 1, &wanted));
  EXPECT_EQ(backend().wglCreateContext(kUnknown), 0U);
  EXPECT_FALSE(backend().SwapBuffers(kUnknown));
  // SelectPalette answers with the palette selected before, so 0 is its sign of failure.
  EXPECT_EQ(backend().SelectPalette(kUnknown, 0, true), 0U);
}

TEST_F(ContractDCTest, SelectingAPaletteGivesTheOneSelectedBefore) {
  const plat::HDC dc = backend().GetDC(view_.handle);
  EXPECT_EQ(backend().CreatePalette(nullptr), 0U);
  plat::LogPalette block;
  block.palVersion = 0x300;
  block.palNumEntries = 256;
  // A ramp of reds: entry 200 is red 200 with green and blue 0.
  for (int i = 0; i < 256; ++i) block.palPalEntry[i] = plat::PaletteEntry{static_cast<std::uint8_t>(i), 0, 0, 0};
  const plat::HPALETTE palette = backend().CreatePalette(&block);
  ASSERT_NE(palette, 0U);
  const plat::HPALETTE standard = backend().SelectPalette(dc, palette, true);
  EXPECT_NE(standard, 0U) << "the system's default palette was selected before";
  EXPECT_NE(standard, palette);
  backend().RealizePalette(dc);
  // Getting `palette` back proves that the first call selected it. This also takes it out of the
  // device context before it is deleted.
  EXPECT_EQ(backend().SelectPalette(dc, standard, true), palette);
  EXPECT_TRUE(backend().DeleteObject(palette));
  EXPECT_FALSE(backend().DeleteObject(palette)) << "a deleted palette is unknown";
  backend().ReleaseDC(view_.handle, dc);
}

TEST_F(ContractDCTest, ARenderingContextIsMadeCurrentSwappedReleasedAndDeleted) {
  const plat::HDC dc = backend().GetDC(view_.handle);
  const plat::PixelFormatDescriptor wanted = ViewRequest();
  // The format has to be set before wglCreateContext, which makes a context for the device
  // context's current format. Everything below depends on it, hence the assertion.
  ASSERT_TRUE(backend().SetPixelFormat(dc, backend().ChoosePixelFormat(dc, &wanted), &wanted));
  const plat::HGLRC context = backend().wglCreateContext(dc);
  ASSERT_NE(context, 0U);
  EXPECT_TRUE(backend().wglMakeCurrent(dc, context));
  EXPECT_EQ(backend().wglGetCurrentContext(), context);
  EXPECT_TRUE(backend().SwapBuffers(dc));
  // Two zeros release the context without deleting it.
  EXPECT_TRUE(backend().wglMakeCurrent(0, 0));
  EXPECT_EQ(backend().wglGetCurrentContext(), 0U);

  // Made current again, which shows that it survived the release and sets up the harder case of
  // deleting a context while it is current.
  EXPECT_TRUE(backend().wglMakeCurrent(dc, context));
  EXPECT_TRUE(backend().wglDeleteContext(context));
  EXPECT_EQ(backend().wglGetCurrentContext(), 0U) << "deleting the current context leaves none current";
  EXPECT_FALSE(backend().wglDeleteContext(context)) << "a deleted context is unknown";
  EXPECT_EQ(backend().ReleaseDC(view_.handle, dc), 1);
}

}  // namespace
}  // namespace contract
