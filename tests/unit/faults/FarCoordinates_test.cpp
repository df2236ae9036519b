// A description may put the view anywhere in the coordinate range; its native window keeps
// those bounds, with no arithmetic on them that could overflow (found by fuzzing).
#include <gtest/gtest.h>

#include "Dif.h"
#include "TestingEnvironment.h"
#include "platform/Description.h"

namespace faults {
namespace {

class FarCoordinatesTest : public plat::testing::TestingEnvironment {};

TEST_F(FarCoordinatesTest, AViewAtTheFarEndOfTheRangeGetsAWindowWithItsBounds) {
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
  EXPECT_EQ(view->x, 2147483647);
  EXPECT_EQ(view->width, 297);
  EXPECT_EQ(view->y, -2147483648);
  EXPECT_EQ(view->height, -249);
  EXPECT_TRUE(form->GL1->HasRenderContext());
}

}  // namespace
}  // namespace faults
