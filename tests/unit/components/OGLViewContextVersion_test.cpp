// Which context attributes each GL version asks for: profiles exist from GL 3.2 on, so the
// profile mask goes with 3.2 and later and never with an older version.
#include <gtest/gtest.h>

#include <vector>

#include "OGLViewFixture.h"

namespace ogl::testing {
namespace {

using OGLViewContextVersionTest = OGLViewTest;

TEST_F(OGLViewContextVersionTest, TheProfileMaskGoesWithGL32AndLaterOnly) {
  struct Case {
    int major;
    int minor;
    TContextProfile profile;
    std::vector<int> profileAttributes;  // after the version's
  };
  const int core = plat::WGL_CONTEXT_CORE_PROFILE_BIT_ARB;
  const int compatibility = plat::WGL_CONTEXT_COMPATIBILITY_PROFILE_BIT_ARB;
  const Case cases[] = {
      {3, 0, cpCompatibility, {}},
      {3, 1, cpCompatibility, {}},
      {3, 2, cpCore, {plat::WGL_CONTEXT_PROFILE_MASK_ARB, core}},
      {3, 2, cpCompatibility, {plat::WGL_CONTEXT_PROFILE_MASK_ARB, compatibility}},
      {4, 0, cpCore, {plat::WGL_CONTEXT_PROFILE_MASK_ARB, core}},
      {4, 5, cpCompatibility, {plat::WGL_CONTEXT_PROFILE_MASK_ARB, compatibility}},
  };
  for (const Case& c : cases) {
    TOGLView* subject = NewView();
    subject->SetContextMajor(c.major);
    subject->SetContextMinor(c.minor);
    subject->SetContextProfile(c.profile);
    subject->HandleNeeded();
    ASSERT_TRUE(subject->HasRenderContext()) << c.major << "." << c.minor << ": " << subject->RenderContextError();
    std::vector<int> expected = {plat::WGL_CONTEXT_MAJOR_VERSION_ARB, c.major, plat::WGL_CONTEXT_MINOR_VERSION_ARB,
                                 c.minor};
    expected.insert(expected.end(), c.profileAttributes.begin(), c.profileAttributes.end());
    EXPECT_EQ(backend().LastContextRequest(), expected) << c.major << "." << c.minor;
  }
}

}  // namespace
}  // namespace ogl::testing
