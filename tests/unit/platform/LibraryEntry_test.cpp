// A run-time library's entry point at its call site: looked up on the first call and kept,
// and looked up again after a lookup that raised (a library missing at that moment).
#include "platform/LibraryEntry.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/Exceptions.h"

// Declared only, as a system header declares what a library defines: the call sites take
// their types from here and never refer to them.
int OglTestAnswer();
int OglTestLateAnswer();

namespace {

int lookups = 0;
bool libraryMissing = false;

int FortyTwo() { return 42; }

void* FindFortyTwo(const char* name) {
  ++lookups;
  if (libraryMissing) throw plat::Exception(std::string(name) + ": library not found");
  return reinterpret_cast<void*>(&FortyTwo);
}

TEST(LibraryEntryTest, LooksANameUpOnceAndKeepsWhatItFound) {
  lookups = 0;
  EXPECT_EQ(OGL_LIBRARY_ENTRY(FindFortyTwo, OglTestAnswer)(), 42);
  EXPECT_EQ(OGL_LIBRARY_ENTRY(FindFortyTwo, OglTestAnswer)(), 42);
  EXPECT_EQ(lookups, 1);
}

TEST(LibraryEntryTest, ALookupThatRaisedIsMadeAgainOnTheNextCall) {
  lookups = 0;
  libraryMissing = true;
  try {
    (void)OGL_LIBRARY_ENTRY(FindFortyTwo, OglTestLateAnswer)();
    FAIL() << "a missing library gave an entry point";
  } catch (const plat::Exception& error) {
    EXPECT_STREQ(error.what(), "OglTestLateAnswer: library not found");
  }
  libraryMissing = false;
  EXPECT_EQ(OGL_LIBRARY_ENTRY(FindFortyTwo, OglTestLateAnswer)(), 42);
  EXPECT_EQ(lookups, 2);
}

}  // namespace
