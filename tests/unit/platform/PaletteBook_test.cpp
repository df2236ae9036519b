// The palette book: handles after the default palette, each palette's own entries, and
// which handles can be deleted.
#include "PaletteBook.h"

#include <gtest/gtest.h>

namespace {

using plat::HPALETTE;
using plat::LogPalette;
using plat::core::PaletteBook;

LogPalette Block(std::uint16_t entries, std::uint8_t red) {
  LogPalette block;
  block.palVersion = 0x300;
  block.palNumEntries = entries;
  block.palPalEntry[0].peRed = red;
  return block;
}

TEST(PaletteBookTest, PalettesAreNumberedAfterTheDefaultAndKeepTheirOwnEntries) {
  PaletteBook book(3000);
  const LogPalette first = Block(16, 7);
  const LogPalette second = Block(256, 9);
  const HPALETTE a = book.Create(&first);
  const HPALETTE b = book.Create(&second);
  EXPECT_EQ(book.Default(), 3000U);
  EXPECT_EQ(a, 3001U);
  EXPECT_EQ(b, 3002U);
  ASSERT_NE(book.Contents(a), nullptr);
  ASSERT_NE(book.Contents(b), nullptr);
  EXPECT_EQ(book.Contents(a)->palNumEntries, 16);
  EXPECT_EQ(book.Contents(a)->palPalEntry[0].peRed, 7);
  EXPECT_EQ(book.Contents(b)->palNumEntries, 256);
  EXPECT_EQ(book.Contents(b)->palPalEntry[0].peRed, 9);
  EXPECT_EQ(book.Contents(book.Default()), nullptr) << "the default palette is the system's, not a made one";
  EXPECT_EQ(book.Count(), 2U);
}

TEST(PaletteBookTest, ANullBlockMakesNoPalette) {
  PaletteBook book(1);
  EXPECT_EQ(book.Create(nullptr), 0U);
  EXPECT_EQ(book.Count(), 0U);
}

TEST(PaletteBookTest, OnlyAPaletteThatWasMadeAndNotYetDeletedCanBeDeleted) {
  PaletteBook book(1);
  const LogPalette block = Block(1, 0);
  const HPALETTE made = book.Create(&block);
  const HPALETTE kept = book.Create(&block);
  struct Case {
    const char* name;
    HPALETTE handle;
    bool deleted;
  };
  const Case cases[] = {
      {"a made palette", made, true}, {"the same again", made, false}, {"the default palette", 1, false},
      {"no palette", 0, false},       {"one never made", 99, false},
  };
  for (const Case& c : cases) EXPECT_EQ(book.Delete(c.handle), c.deleted) << c.name;
  EXPECT_EQ(book.Count(), 1U);
  EXPECT_NE(book.Contents(kept), nullptr);
  EXPECT_EQ(book.Contents(made), nullptr);
  const HPALETTE next = book.Create(&block);
  EXPECT_NE(next, made) << "a deleted handle is not given out again";
}

}  // namespace
