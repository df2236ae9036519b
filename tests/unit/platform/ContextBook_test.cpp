// The context book: handles in the order contexts were made, the native context behind
// each, and handles that stay unknown once their context is gone.
#include "ContextBook.h"

#include <gtest/gtest.h>

namespace {

using plat::HGLRC;
using plat::core::ContextBook;

// Native contexts stand in as distinct addresses, as a GLXContext or an EGLContext is.
TEST(ContextBookTest, HandlesStandForTheirNativeContextsBothWays) {
  int first = 0;
  int second = 0;
  ContextBook<void*> book(2001);
  const HGLRC a = book.Add(&first);
  const HGLRC b = book.Add(&second);
  EXPECT_EQ(a, 2001U);
  EXPECT_EQ(b, 2002U);
  ASSERT_NE(book.Find(a), nullptr);
  EXPECT_EQ(*book.Find(a), &first);
  EXPECT_EQ(*book.Find(b), &second);
  EXPECT_EQ(book.HandleOf(&second), b);
  EXPECT_EQ(book.Find(0), nullptr);
  EXPECT_EQ(book.HandleOf(nullptr), 0U) << "no handle stands for a native context not kept";
}

TEST(ContextBookTest, ARemovedHandleStaysUnknownAndIsNotGivenOutAgain) {
  int first = 0;
  ContextBook<void*> book;
  const HGLRC a = book.Add(&first);
  EXPECT_TRUE(book.Remove(a));
  EXPECT_FALSE(book.Remove(a));
  EXPECT_EQ(book.Find(a), nullptr);
  EXPECT_EQ(book.HandleOf(&first), 0U);
  EXPECT_EQ(book.Count(), 0U);
  // The same native context made again (EGL may reuse an address) gets a new handle.
  const HGLRC again = book.Add(&first);
  EXPECT_NE(again, a);
  EXPECT_EQ(book.HandleOf(&first), again);
}

}  // namespace
