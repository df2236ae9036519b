// Class descriptions: membership and the lookups by name through the class and its ancestors.
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "platform/ClassInfo.h"

namespace persistence_test {
namespace {

TEST(ClassInfoTest, InheritsFromItsOwnClassAndEveryAncestorOnly) {
  const plat::ClassInfo& gadget = TGadget::StaticClass();
  EXPECT_TRUE(gadget.InheritsFrom(gadget));
  EXPECT_TRUE(gadget.InheritsFrom(plat::TComponent::StaticClass()));
  EXPECT_TRUE(gadget.InheritsFrom(plat::TPersistent::StaticClass()));
  EXPECT_TRUE(gadget.InheritsFrom(plat::TObject::StaticClass()));
  EXPECT_FALSE(gadget.InheritsFrom(TTestForm::StaticClass()));
  EXPECT_FALSE(plat::TComponent::StaticClass().InheritsFrom(gadget));
}

TEST(ClassInfoTest, PropertyIsFoundInTheClassOrAnAncestorWithoutRegardToCase) {
  const plat::ClassInfo& gadget = TGadget::StaticClass();
  const plat::PropertyInfo* count = gadget.FindProperty("COUNT");
  ASSERT_NE(count, nullptr);
  EXPECT_EQ(count->name, "Count");
  const plat::PropertyInfo* tag = gadget.FindProperty("tag");
  ASSERT_NE(tag, nullptr);
  EXPECT_EQ(tag, plat::TComponent::StaticClass().FindProperty("Tag"));
  EXPECT_EQ(gadget.FindProperty("Weight"), nullptr);  // an extra value, not a property
  EXPECT_EQ(gadget.FindProperty("Coun"), nullptr);
}

TEST(ClassInfoTest, FieldsAndHandlersAreFoundByName) {
  const plat::ClassInfo& form = TTestForm::StaticClass();
  const plat::FieldInfo* field = form.FindField("gadget1");
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(&field->fieldClass(), &TGadget::StaticClass());
  const plat::HandlerInfo* handler = form.FindHandler("PING");
  ASSERT_NE(handler, nullptr);
  EXPECT_EQ(handler->name, "Ping");
  EXPECT_EQ(form.FindHandler("Ping2"), nullptr);
  EXPECT_EQ(TGadget::StaticClass().FindField("Gadget1"), nullptr);
}

TEST(ClassInfoTest, SameNameIgnoresAsciiCaseOnly) {
  EXPECT_TRUE(plat::SameName("ColorAmbient", "coloraMBIENT"));
  EXPECT_TRUE(plat::SameName("", ""));
  EXPECT_FALSE(plat::SameName("Color", "Colour"));
  EXPECT_FALSE(plat::SameName("Colo", "Color"));
  EXPECT_FALSE(plat::SameName("a_", "A-"));
}

}  // namespace
}  // namespace persistence_test
