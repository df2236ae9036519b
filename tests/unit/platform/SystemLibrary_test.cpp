// Opening a library at run time: the first name that exists, entry points by name, and the
// one-line reasons a backend choice gives when a library or an entry point is missing.
#if !defined(_WIN32)
#include "core/SystemLibrary.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/Exceptions.h"

namespace {

using plat::core::SystemLibrary;

TEST(SystemLibraryTest, OpensTheFirstNameThatExists) {
  const SystemLibrary library({"libogl-absent.so.0", "libm.so.6"});
  EXPECT_EQ(library.Name(), "libm.so.6");
  double (*cosine)(double) = nullptr;
  library.Bind(cosine, "cos");
  ASSERT_NE(cosine, nullptr);
  EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
}

TEST(SystemLibraryTest, SaysWhichLibraryIsMissing) {
  try {
    const SystemLibrary library({"libogl-absent.so.0", "libogl-absent.so.1"});
    FAIL() << "opened " << library.Name();
  } catch (const plat::Exception& error) {
    EXPECT_STREQ(error.what(), "libogl-absent.so.0 not found");
  }
}

TEST(SystemLibraryTest, SaysWhichEntryPointIsMissing) {
  const SystemLibrary library({"libm.so.6"});
  EXPECT_EQ(library.OptionalEntry("ogl_absent_entry"), nullptr);
  try {
    (void)library.Entry("ogl_absent_entry");
    FAIL() << "found an entry point that does not exist";
  } catch (const plat::Exception& error) {
    EXPECT_STREQ(error.what(), "libm.so.6: no ogl_absent_entry");
  }
}

}  // namespace
#endif
