// RegisterComponentClasses: every component class, the view among them, known to the class
// registry by its name and made by that name, as a description's reader makes it.
#include "Registration.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "OGLCam.h"
#include "OGLCameraController.h"
#include "OGLClass.h"
#include "OGLView.h"
#include "TestingEnvironment.h"
#include "platform/Description.h"
#include "platform/Form.h"

namespace ogl::testing {
namespace {

using RegistrationTest = plat::testing::TestingEnvironment;

TEST_F(RegistrationTest, MakesEveryComponentClassKnownAndConstructibleByName) {
  RegisterComponentClasses();
  plat::TComponent owner(nullptr);
  for (const plat::ClassInfo* cls :
       {&TOGLView::StaticClass(), &TOGLCamera::StaticClass(), &TOGLCameraController::StaticClass()}) {
    SCOPED_TRACE(cls->name);
    ASSERT_EQ(plat::FindClass(cls->name), cls);
    ASSERT_NE(cls->createComponent, nullptr);
    const plat::TComponent* made = cls->createComponent(&owner);
    EXPECT_EQ(&made->ClassType(), cls);
  }
  for (const plat::ClassInfo* cls :
       {&TOGLVector::StaticClass(), &TOGLPosition::StaticClass(), &TOGLRotation::StaticClass(),
        &TOGLColor::StaticClass(), &TOGLCoordinates::StaticClass(), &TOGLFog::StaticClass()}) {
    SCOPED_TRACE(cls->name);
    ASSERT_EQ(plat::FindClass(cls->name), cls);
    EXPECT_TRUE(cls->InheritsFrom(TOGLProperty::StaticClass()));
    ASSERT_NE(cls->createPersistent, nullptr);
    const std::unique_ptr<plat::TPersistent> made(cls->createPersistent());
    EXPECT_EQ(&made->ClassType(), cls);
  }
}

// A plain form declares no field of the view's class, so only the registry can name it.
TEST_F(RegistrationTest, LetsAPlainFormsDescriptionNameAViewItsCameraAndAController) {
  RegisterComponentClasses();
  auto* form = new plat::TForm(&application());
  plat::ReadDescription(*form,
                        "object Form2: TForm\n"
                        "  object Camera1: TOGLCamera\n"
                        "  end\n"
                        "  object Controller1: TOGLCameraController\n"
                        "  end\n"
                        "  object View1: TOGLView\n"
                        "    Samples = 4\n"
                        "    Camera = Camera1\n"
                        "  end\n"
                        "end\n",
                        "registration");
  const auto* view = dynamic_cast<TOGLView*>(form->FindComponent("View1"));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Samples(), 4);
  EXPECT_EQ(view->Camera(), form->FindComponent("Camera1"));
  EXPECT_NE(dynamic_cast<TOGLCameraController*>(form->FindComponent("Controller1")), nullptr);
}

}  // namespace
}  // namespace ogl::testing
