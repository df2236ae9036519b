// Choosing the window system at start-up from the backends compiled in: the first that can
// start, the one OGL_PLATFORM forces, and errors that name the choices.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/Exceptions.h"
#include "platform/testing/TestingBackend.h"

namespace {

std::vector<std::string> tried;

template <bool kStarts>
std::unique_ptr<plat::Backend> Open(const char* name) {
  tried.emplace_back(name);
  if (!kStarts) throw plat::Exception(std::string("no ") + name + " here");
  return std::make_unique<plat::testing::TestingBackend>();
}

std::unique_ptr<plat::Backend> OpenWayland() { return Open<false>("wayland"); }
std::unique_ptr<plat::Backend> OpenX11() { return Open<true>("x11"); }
std::unique_ptr<plat::Backend> OpenHeadless() { return Open<true>("headless"); }

constexpr plat::BackendEntry kTable[] = {{"wayland", &OpenWayland}, {"x11", &OpenX11}, {"headless", &OpenHeadless}};

class BackendChoiceTest : public ::testing::Test {
 protected:
  BackendChoiceTest() { tried.clear(); }

  static std::string ErrorOf(std::span<const plat::BackendEntry> table, const char* forced) {
    try {
      plat::ChooseBackend(table, forced);
    } catch (const plat::Exception& error) {
      return error.what();
    }
    return "no error";
  }
};

TEST_F(BackendChoiceTest, WithoutAChoiceTheFirstThatCanStartWins) {
  for (const char* unforced : {static_cast<const char*>(nullptr), ""}) {
    tried.clear();
    ::testing::internal::CaptureStderr();
    EXPECT_NE(plat::ChooseBackend(kTable, unforced), nullptr);
    EXPECT_EQ(tried, (std::vector<std::string>{"wayland", "x11"}));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "ogl: wayland: no wayland here; using x11\n");
  }
}

TEST_F(BackendChoiceTest, TheFirstBackendStartsWithoutAWord) {
  ::testing::internal::CaptureStderr();
  EXPECT_NE(plat::ChooseBackend(std::span(kTable).subspan(1), nullptr), nullptr);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST_F(BackendChoiceTest, AForcedBackendIsTheOnlyOneTried) {
  EXPECT_NE(plat::ChooseBackend(kTable, "HEADLESS"), nullptr);
  EXPECT_EQ(tried, (std::vector<std::string>{"headless"}));
}

TEST_F(BackendChoiceTest, ErrorsNameWhatWasWrongAndTheChoices) {
  struct Case {
    std::span<const plat::BackendEntry> table;
    const char* forced;
    std::string message;
  };
  const Case cases[] = {
      {kTable, "nonsense",
       "OGL_PLATFORM=nonsense is not a window system of this program; built in: wayland, x11, headless"},
      {kTable, "wayland", "OGL_PLATFORM=wayland: no wayland here"},
      {std::span(kTable).first(1), nullptr, "no wayland here"},
      {{}, nullptr, "no window system is built into this program"},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.table, c.forced), c.message) << (c.forced ? c.forced : "(none)");
}

TEST_F(BackendChoiceTest, WhenNoneCanStartEveryReasonIsGiven) {
  constexpr plat::BackendEntry kNone[] = {{"wayland", &OpenWayland}, {"wayland2", &OpenWayland}};
  EXPECT_EQ(ErrorOf(kNone, nullptr), "wayland: no wayland here; wayland2: no wayland here");
}

}  // namespace
