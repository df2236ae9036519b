// Pixel formats and contexts by attribute lists through the seam: choosing and reading a
// format, multisampling, contexts of a version and profile, sharing, the swap interval, the
// current device context, and the answers for device contexts that do not exist.
#include <gmock/gmock.h>

#include <array>
#include <string>

#include "ContractFixture.h"

namespace contract {
namespace {

// These cases take a child window's device context from extension string to pixel format to
// context, which is the order WGL needs: a format is set before a context is created. The fixture
// opens the windows, gets the context `dc_` and reads its extension names once; `Has` then decides
// whether a case may run. `WindowFormat` builds the attribute list and `SetFormat` turns it into
// the format that `dc_` keeps. The last case goes through the same calls with a null device
// context and expects plain refusals.
bool Has(const std::string& names, const std::string& name) {
  return (" " + names + " ").find(" " + name + " ") != std::string::npos;
}

// A double-buffered RGBA window format with 24 colour and 24 depth bits, and `extra` pairs.
std::vector<int> WindowFormat(std::initializer_list<int> extra = {}) {
  std::vector<int> list = {plat::WGL_DRAW_TO_WINDOW_ARB, 1,  plat::WGL_SUPPORT_OPENGL_ARB, 1,
                           plat::WGL_DOUBLE_BUFFER_ARB,  1,  plat::WGL_PIXEL_TYPE_ARB,     plat::WGL_TYPE_RGBA_ARB,
                           plat::WGL_COLOR_BITS_ARB,     24, plat::WGL_DEPTH_BITS_ARB,     24};
  // The extra pairs must stand before the closing 0, because a reader of the list stops there.
  // With the multisample case's two pairs the list is 12 + 4 + 1 = 17 numbers long.
  list.insert(list.end(), extra);
  list.push_back(0);
  return list;
}

// The members are initialised in the order of their declaration, and each needs an earlier one:
// the view needs the form's handle, the device context the view's, and the extension string the
// device context. Moving a field below one that uses it would read it before it is set.
class ContractFormatTest : public ContractTest {
 protected:
  ContractFormatTest()
      : form_(TopLevel("form")),
        view_(Child("view", form_.handle, 8, 8, 120, 90, plat::CS_OWNDC)),
        dc_(backend().GetDC(view_.handle)),
        extensions_(backend().wglGetExtensionsStringARB(dc_)) {}
  // A derived destructor runs before that of its base, so the device context is given back while
  // `ContractTest` still has its members.
  ~ContractFormatTest() override { backend().ReleaseDC(view_.handle, dc_); }

  // Chooses and sets the best format of `attributes`; 0 when there is none.
  int SetFormat(const std::vector<int>& attributes) {
    std::array<int, 4> formats{};
    unsigned count = 0;
    // A call that succeeds may still match nothing, so a count of 0 is a failure too; without that
    // test `formats[0]` would be the initial 0 and not a format.
    if (!backend().wglChoosePixelFormatARB(dc_, attributes.data(), formats, count) || count == 0) return 0;
    plat::PixelFormatDescriptor descriptor;
    backend().DescribePixelFormat(dc_, formats[0], sizeof descriptor, &descriptor);
    // Formats are numbered from 1, which leaves 0 free to mean that none was chosen or set.
    // Callers therefore assert that the result is at least 1.
    return backend().SetPixelFormat(dc_, formats[0], &descriptor) ? formats[0] : 0;
  }

  RecordingWindow& form_;
  RecordingWindow& view_;
  plat::HDC dc_;
  std::string extensions_;
};

TEST_F(ContractFormatTest, AFormatIsChosenByAttributesReadBackAndSetOnce) {
  ASSERT_TRUE(Has(extensions_, "WGL_ARB_pixel_format")) << extensions_;
  EXPECT_EQ(backend().GetPixelFormat(dc_), 0) << "no format before SetPixelFormat";
  const int format = SetFormat(WindowFormat());
  ASSERT_GE(format, 1);
  EXPECT_EQ(backend().GetPixelFormat(dc_), format);
  // The answers come back in the order of these names, so `values[3]` is the number of formats and
  // not a property of this one.
  const std::array<int, 4> names = {plat::WGL_COLOR_BITS_ARB, plat::WGL_DEPTH_BITS_ARB, plat::WGL_DOUBLE_BUFFER_ARB,
                                    plat::WGL_NUMBER_PIXEL_FORMATS_ARB};
  std::array<int, 4> values{};
  ASSERT_TRUE(backend().wglGetPixelFormatAttribivARB(dc_, format, names, values));
  // Colour and depth bits are minimums when a format is chosen, so a deeper format is a right
  // answer too; double buffering has to match exactly.
  EXPECT_GE(values[0], 24);
  EXPECT_GE(values[1], 24);
  EXPECT_EQ(values[2], 1);
  EXPECT_GE(values[3], format);
  // Formats run from 1 to the count, so the count plus one is the first number without a format.
  // With 30 formats, 31 is asked for and refused.
  EXPECT_FALSE(backend().wglGetPixelFormatAttribivARB(dc_, values[3] + 1, names, values)) << "no such format";
}

TEST_F(ContractFormatTest, AMultisampledFormatHasAtLeastTheSamplesAskedFor) {
  if (!Has(extensions_, "WGL_ARB_multisample")) GTEST_SKIP() << "no WGL_ARB_multisample here: " << extensions_;
  // The sample pairs join the usual window attributes, so the format must still be double-buffered
  // with 24 colour and 24 depth bits.
  const int format = SetFormat(WindowFormat({plat::WGL_SAMPLE_BUFFERS_ARB, 1, plat::WGL_SAMPLES_ARB, 4}));
  ASSERT_GE(format, 1);
  const std::array<int, 2> names = {plat::WGL_SAMPLE_BUFFERS_ARB, plat::WGL_SAMPLES_ARB};
  std::array<int, 2> values{};
  ASSERT_TRUE(backend().wglGetPixelFormatAttribivARB(dc_, format, names, values));
  EXPECT_EQ(values[0], 1);
  // Asking for 4 samples sets a lower limit, and a format with 8 would also pass.
  EXPECT_GE(values[1], 4);
}

TEST_F(ContractFormatTest, AContextOfAVersionAndProfileIsMadeSharedOrRefusedWithAReason) {
  if (!Has(extensions_, "WGL_ARB_create_context_profile")) GTEST_SKIP() << "no profiles here: " << extensions_;
  ASSERT_GE(SetFormat(WindowFormat()), 1);
  const int core32[] = {plat::WGL_CONTEXT_MAJOR_VERSION_ARB,
                        3,
                        plat::WGL_CONTEXT_MINOR_VERSION_ARB,
                        2,
                        plat::WGL_CONTEXT_PROFILE_MASK_ARB,
                        plat::WGL_CONTEXT_CORE_PROFILE_BIT_ARB,
                        0};
  // The 0 in the second place means that the new context shares with none; the next call passes
  // `first` there to share its objects.
  const plat::HGLRC first = backend().wglCreateContextAttribsARB(dc_, 0, core32);
  ASSERT_NE(first, 0U) << backend().LastErrorText();
  const plat::HGLRC second = backend().wglCreateContextAttribsARB(dc_, first, core32);
  EXPECT_NE(second, 0U) << "sharing: " << backend().LastErrorText();
  EXPECT_TRUE(backend().wglMakeCurrent(dc_, second));
  EXPECT_EQ(backend().wglGetCurrentDC(), dc_);
  // Making nothing current also clears the current device context, and it lets `second` be deleted
  // while no thread uses it.
  EXPECT_TRUE(backend().wglMakeCurrent(0, 0));
  EXPECT_EQ(backend().wglGetCurrentDC(), 0U);
  EXPECT_TRUE(backend().wglDeleteContext(second));

  // No OpenGL has version 9.9, so the refusal does not depend on the driver under test.
  const int impossible[] = {plat::WGL_CONTEXT_MAJOR_VERSION_ARB,
                            9,
                            plat::WGL_CONTEXT_MINOR_VERSION_ARB,
                            9,
                            plat::WGL_CONTEXT_PROFILE_MASK_ARB,
                            plat::WGL_CONTEXT_CORE_PROFILE_BIT_ARB,
                            0};
  EXPECT_EQ(backend().wglCreateContextAttribsARB(dc_, 0, impossible), 0U);
  EXPECT_FALSE(backend().LastErrorText().empty()) << "a refusal says why";
  EXPECT_TRUE(backend().wglDeleteContext(first));
  // The handle still has its old value after the deletion, so the backend has to notice by itself
  // that it no longer names a context.
  EXPECT_EQ(backend().wglCreateContextAttribsARB(dc_, first, core32), 0U) << "a deleted context cannot be shared";
}

TEST_F(ContractFormatTest, TheSwapIntervalBelongsToTheCurrentContextAndReadsBack) {
  if (!Has(extensions_, "WGL_EXT_swap_control")) GTEST_SKIP() << "no WGL_EXT_swap_control here: " << extensions_;
  ASSERT_GE(SetFormat(WindowFormat()), 1);
  EXPECT_FALSE(backend().wglSwapIntervalEXT(0)) << "no context is current";
  // `glGenBuffers` came after OpenGL 1.1, so its address has to be asked of a driver, and that
  // takes a current context.
  EXPECT_EQ(backend().wglGetProcAddress("glGenBuffers"), nullptr) << "no context is current";
  const plat::HGLRC context = backend().wglCreateContext(dc_);
  ASSERT_NE(context, 0U);
  ASSERT_TRUE(backend().wglMakeCurrent(dc_, context));
  EXPECT_TRUE(backend().wglSwapIntervalEXT(0)) << backend().LastErrorText();
  EXPECT_EQ(backend().wglGetSwapIntervalEXT(), 0);
  // Mesa's software drawables present at once and take no other interval.
  if (backend().wglSwapIntervalEXT(1)) {
    EXPECT_EQ(backend().wglGetSwapIntervalEXT(), 1);
  } else {
    EXPECT_FALSE(backend().LastErrorText().empty());
    // The interval was set to 0 above, so that is what must still be read after the refusal.
    EXPECT_EQ(backend().wglGetSwapIntervalEXT(), 0) << "a refused interval changes nothing";
  }
  // The context is still current here, and deleting it must succeed all the same.
  EXPECT_TRUE(backend().wglDeleteContext(context));
}

TEST_F(ContractFormatTest, UnknownDeviceContextsHaveNoExtensionsFormatsOrContexts) {
  constexpr plat::HDC kUnknown = 0;
  const std::vector<int> attributes = WindowFormat();
  std::array<int, 1> formats{};
  // The count starts at 7 so that the 0 expected below proves that the failed call wrote it.
  unsigned count = 7;
  EXPECT_EQ(backend().wglGetExtensionsStringARB(kUnknown), "");
  EXPECT_FALSE(backend().wglChoosePixelFormatARB(kUnknown, attributes.data(), formats, count));
  EXPECT_EQ(count, 0U);
  const std::array<int, 1> names = {plat::WGL_COLOR_BITS_ARB};
  std::array<int, 1> values{};
  // Format 1 is the lowest number a format can have, so the refusal is owed to the device context
  // and not to the format.
  EXPECT_FALSE(backend().wglGetPixelFormatAttribivARB(kUnknown, 1, names, values));
  EXPECT_EQ(backend().GetPixelFormat(kUnknown), 0);
  EXPECT_EQ(backend().wglCreateContextAttribsARB(kUnknown, 0, nullptr), 0U);
}

}  // namespace
}  // namespace contract
