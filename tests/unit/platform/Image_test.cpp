// The captured picture: OpenGL's bottom-up rows turned top row first, and PNG files that
// read back as written, or a readable error with nothing left behind.
#include "platform/Image.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/Exceptions.h"
#include "platform/PngFile.h"

namespace {

TEST(RgbaImage, RowsFromOpenGLComeTopRowFirst) {
  // Two rows of two pixels: the bottom row (read first) is red, the top one blue.
  const std::vector<std::uint8_t> bottomUp = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 128};
  const plat::TRgbaImage image = plat::TRgbaImage::FromBottomUp(2, 2, bottomUp);
  EXPECT_EQ(image.At(0, 0), (plat::TRgba{0, 0, 255, 255}));
  EXPECT_EQ(image.At(1, 0), (plat::TRgba{0, 0, 255, 128}));
  EXPECT_EQ(image.At(1, 1), (plat::TRgba{255, 0, 0, 255}));
}

TEST(PngFile, APictureReadsBackAsWritten) {
  plat::TRgbaImage image{3, 2, {}};
  for (int i = 0; i < 24; ++i) image.Pixels.push_back(static_cast<std::uint8_t>(i * 10));
  const auto path = (std::filesystem::temp_directory_path() / "ogl-png-test.png").string();
  plat::SavePngFile(image, path);
  const plat::TRgbaImage read = plat::LoadPngFile(path);
  std::filesystem::remove(path);
  EXPECT_EQ(read, image);
}

TEST(PngFile, WhatCannotBeWrittenRaisesNamingTheFileAndWhy) {
  const plat::TRgbaImage pixel{1, 1, {1, 2, 3, 4}};
  struct Case {
    plat::TRgbaImage image;
    std::string path;
    std::string message;  // the whole message, or how it begins when the system's reason follows
    bool systemReason;
  };
  const Case cases[] = {
      {pixel, "/nonexistent/folder/frame.png", "cannot write PNG file \"/nonexistent/folder/frame.png\": ", true},
      {plat::TRgbaImage{}, "empty.png", "cannot write PNG file \"empty.png\": the picture is empty", false},
  };
  for (const Case& c : cases) {
    try {
      plat::SavePngFile(c.image, c.path);
      ADD_FAILURE() << "no error for " << c.path;
    } catch (const plat::Exception& error) {
      const std::string what = error.what();
      EXPECT_TRUE(c.systemReason ? what.starts_with(c.message) && what.size() > c.message.size() : what == c.message)
          << what;
    }
  }
  EXPECT_THROW(static_cast<void>(plat::LoadPngFile("/nonexistent/frame.png")), plat::Exception);
  EXPECT_FALSE(std::filesystem::exists("empty.png"));
}

// The file is written beside its place and put there only when whole: when that fails,
// what was at the place stays and nothing is left beside it.
TEST(PngFile, AFailedSaveLeavesNothingBehindAndKeepsWhatWasThere) {
  const auto folder = std::filesystem::temp_directory_path() / "ogl-png-failure-test";
  std::filesystem::remove_all(folder);
  const auto target = folder / "frame.png";
  std::filesystem::create_directories(target / "kept");
  EXPECT_THROW(plat::SavePngFile(plat::TRgbaImage{1, 1, {1, 2, 3, 4}}, target.string()), plat::Exception);
  EXPECT_TRUE(std::filesystem::exists(target / "kept"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1) << "something was left beside it";
  std::filesystem::remove_all(folder);
}

// Run with libpng hidden from the loader (png_without_libpng): reading and writing fail
// naming it, and no file is made.
TEST(PngFile, WithoutLibpngReadingAndWritingSayWhatIsMissing) {
  const char* hidden = std::getenv("OGL_TEST_HIDDEN_LIBRARIES");
  if (hidden == nullptr || std::string(hidden).find("libpng16.so.16") == std::string::npos) {
    GTEST_SKIP() << "runs with libpng16.so.16 hidden";
  }
  const auto folder = std::filesystem::temp_directory_path() / "ogl-png-without-libpng-test";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "frame.png").string();
  struct Case {
    std::function<void()> call;
    std::string message;
  };
  const Case cases[] = {
      {[&] {
         plat::SavePngFile(plat::TRgbaImage{1, 1, {1, 2, 3, 4}}, path);
       },
       "cannot write PNG file \"" + path + "\": libpng16.so.16 not found"},
      {[&] { static_cast<void>(plat::LoadPngFile(path)); },
       "cannot read PNG file \"" + path + "\": libpng16.so.16 not found"},
  };
  for (const Case& c : cases) {
    try {
      c.call();
      ADD_FAILURE() << "no error: " << c.message;
    } catch (const plat::Exception& error) {
      EXPECT_EQ(std::string(error.what()), c.message);
    }
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 0) << "a file was made";
  std::filesystem::remove_all(folder);
}

}  // namespace
