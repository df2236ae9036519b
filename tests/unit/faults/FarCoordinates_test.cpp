// A description may put the view anywhere in the coordinate range; its native window then
// ends at the edge of that range instead of past it (an int overflow, found by fuzzing).
#include <gtest/gtest.h>

#include "Dif.h"
#include "TestingEnvironment.h"
#include "platform/Description.h"

namespace faults {
namespace {

class FarCoordinatesTest : public plat::testing::TestingEnvironment {};

TEST_F(FarCoordinatesTest, AViewAtTheFarEndOfTheRangeGetsAWindowThatEndsThere) {
  auto* form = new dif::TForm1(&application());
  // Its ambient colour asks for a frame, which makes the native windows and the context.
  plat::ReadDescription(*form,
                        "object Form1: TForm1\n"
                        "  object GL1: TOGLView\n"
                        "    Left = 2147483647\n"
                        "    Top = -2147483648\n"
                        "    Width = 297\n"
                        "    Height = -249\n"
                        "    ColorAmbient.Color = clWhite\n"
                        "  end\n"
                        "end\n",
                        "FAR");
  const plat::testing::NativeWindow* view = backend().Window(form->GL1->WindowHandle());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->bounds.Left, 2147483647);
  EXPECT_GE(view->bounds.Right, view->bounds.Left);
  EXPECT_EQ(view->bounds.Top, -2147483648);
  EXPECT_LE(view->bounds.Bottom, view->bounds.Top);
  EXPECT_TRUE(form->GL1->HasRenderContext());
}

}  // namespace
}  // namespace faults
