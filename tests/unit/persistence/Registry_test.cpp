// The registries of compiled-in descriptions and of classes constructible by name.
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "platform/Description.h"

namespace persistence_test {
namespace {

// Descriptions and classes are registered and looked up through free functions, so the registered
// state is shared by the whole process and each test that adds a description uses a name of its
// own. The longer name at the end shows that a match on a prefix does not count.
TEST(RegistryTest, DescriptionIsFoundByNameWithoutRegardToCase) {
  plat::RegisterDescription("TREGISTRYTEST", "object A: TTestForm\nend\n");
  const auto found = plat::FindDescription("TRegistryTest");
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(*found, "object A: TTestForm\nend\n");
  EXPECT_FALSE(plat::FindDescription("TREGISTRYTEST2").has_value());
}

TEST(RegistryTest, RegisteringADescriptionAgainReplacesIt) {
  plat::RegisterDescription("TREPLACED", "object A: TTestForm\nend\n");
  plat::RegisterDescription("TREPLACED", "object B: TTestForm\nend\n");
  EXPECT_EQ(plat::FindDescription("TREPLACED"), "object B: TTestForm\nend\n");
}

// The addresses are compared, so the registry must hand out the very object that StaticClass
// returns.
TEST(RegistryTest, RegisteredClassIsFoundByNameWithoutRegardToCase) {
  EXPECT_EQ(plat::FindClass("tgadget"), &TGadget::StaticClass());
  EXPECT_EQ(plat::FindClass("TNothing"), nullptr);
}

}  // namespace
}  // namespace persistence_test
