// Choosing the window system at start-up from the backends compiled in: the first that can
// start, the last resort only when asked, the one OGL_PLATFORM forces, and errors that name
// the choices.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/Exceptions.h"
#include "platform/testing/TestingBackend.h"

namespace {

// Runs plat::ChooseBackend over small tables of fake openers and checks which of them ran, what
// reached standard error and what a thrown error said. The openers are instances of Open, which
// writes its name into tried before it starts, fails or reports absence, so the log shows attempts
// in their order and not successes. That log is shared by the tests here: the fixture's
// constructor empties it, and a test that chooses repeatedly and reads it must empty it in
// between.
std::vector<std::string> tried;

enum class Outcome { kStarts, kFails, kAbsent };

// The outcome is a template argument, so each wrapper below is a plain function whose address can
// stand in a constexpr table.
template <Outcome kOutcome>
std::unique_ptr<plat::Backend> Open(const char* name) {
  tried.emplace_back(name);
  if (kOutcome == Outcome::kFails) throw plat::Exception(std::string("no ") + name + " here");
  // The type of the exception carries the difference from a failure: with x11 able to start next,
  // a failing wayland is reported and an absent one is passed over in silence.
  if (kOutcome == Outcome::kAbsent) throw plat::EWindowSystemAbsent(std::string(name) + " not named");
  return std::make_unique<plat::testing::TestingBackend>();
}

std::unique_ptr<plat::Backend> OpenWayland() { return Open<Outcome::kFails>("wayland"); }
std::unique_ptr<plat::Backend> OpenX11() { return Open<Outcome::kStarts>("x11"); }
std::unique_ptr<plat::Backend> OpenHeadless() { return Open<Outcome::kStarts>("headless"); }
std::unique_ptr<plat::Backend> AbsentWayland() { return Open<Outcome::kAbsent>("wayland"); }
std::unique_ptr<plat::Backend> AbsentX11() { return Open<Outcome::kAbsent>("x11"); }

std::string NotAsked() { return "not asked for; set ASK_ME"; }
std::string Asked() { return {}; }

// Entries are tried from the left. The true marks headless as the last resort, whose use is
// announced even if the others were merely absent.
constexpr plat::BackendEntry kTable[] = {
    {"wayland", &OpenWayland}, {"x11", &OpenX11}, {"headless", &OpenHeadless, true}};

class BackendChoiceTest : public ::testing::Test {
 protected:
  BackendChoiceTest() { tried.clear(); }

  // Success comes back as text too, so a missing exception shows up as a plain mismatch in the
  // comparison.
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
    // The constructor runs once for the whole test, so without this the second round would find
    // four names instead of two.
    tried.clear();
    ::testing::internal::CaptureStderr();
    EXPECT_NE(plat::ChooseBackend(kTable, unforced), nullptr);
    EXPECT_EQ(tried, (std::vector<std::string>{"wayland", "x11"}));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "ogl: wayland: no wayland here; using x11\n");
  }
}

// Passing over a window system that is merely absent says nothing, unless what is left is the
// last resort: a program that means to show a window and shows none tells why.
TEST_F(BackendChoiceTest, FallingBackTellsWhyWhenSomethingFailedOrOnlyTheLastResortIsLeft) {
  struct Case {
    std::vector<plat::BackendEntry> table;
    const char* diagnostic;
  };
  // In the last row one real failure brings in the reason of the absent x11 as well: the line
  // lists each entry passed over.
  const Case cases[] = {
      {{{"wayland", &AbsentWayland}, {"x11", &OpenX11}, {"headless", &OpenHeadless, true}}, ""},
      {{{"wayland", &AbsentWayland}, {"x11", &AbsentX11}, {"headless", &OpenHeadless, true}},
       "ogl: wayland: wayland not named; x11: x11 not named; using headless\n"},
      {{{"wayland", &OpenWayland}, {"x11", &AbsentX11}, {"headless", &OpenHeadless, true}},
       "ogl: wayland: no wayland here; x11: x11 not named; using headless\n"},
  };
  for (const Case& c : cases) {
    ::testing::internal::CaptureStderr();
    EXPECT_NE(plat::ChooseBackend(c.table, nullptr), nullptr);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.diagnostic);
  }
}

// A program without a display runs on a last resort that needs asking only when asked, or
// forced; otherwise it ends with every reason, the last saying how to ask.
TEST_F(BackendChoiceTest, ALastResortThatNeedsAskingIsStartedOnlyWhenAsked) {
  constexpr plat::BackendEntry kUnasked[] = {
      {"wayland", &AbsentWayland}, {"x11", &AbsentX11}, {"headless", &OpenHeadless, true, &NotAsked}};
  EXPECT_EQ(ErrorOf(kUnasked, nullptr),
            "wayland: wayland not named; x11: x11 not named; headless: not asked for; set ASK_ME");
  EXPECT_EQ(tried, (std::vector<std::string>{"wayland", "x11"}));
  tried.clear();
  EXPECT_NE(plat::ChooseBackend(kUnasked, "headless"), nullptr) << "forcing it is asking for it";
  EXPECT_EQ(tried, (std::vector<std::string>{"headless"}));

  constexpr plat::BackendEntry kAsked[] = {
      {"wayland", &AbsentWayland}, {"x11", &AbsentX11}, {"headless", &OpenHeadless, true, &Asked}};
  ::testing::internal::CaptureStderr();
  EXPECT_NE(plat::ChooseBackend(kAsked, nullptr), nullptr);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "ogl: wayland: wayland not named; x11: x11 not named; using headless\n");
}

std::string WaylandNotNamed() { return "wayland not named"; }
std::unique_ptr<plat::Backend> StartWayland() { return Open<Outcome::kStarts>("wayland"); }

// A backend that can tell its window system is absent is passed over untried, as quietly as
// one whose start says so; it is tried when it may be there, or when forced.
TEST_F(BackendChoiceTest, ABackendThatTellsItIsAbsentIsNotTried) {
  struct Case {
    std::vector<plat::BackendEntry> table;
    const char* forced;
    std::vector<std::string> tried;
    const char* diagnostic;
  };
  const Case cases[] = {
      {{{"wayland", &OpenWayland, false, nullptr, &WaylandNotNamed}, {"x11", &OpenX11}}, nullptr, {"x11"}, ""},
      {{{"wayland", &OpenWayland, false, nullptr, &WaylandNotNamed}, {"headless", &OpenHeadless, true}},
       nullptr,
       {"headless"},
       "ogl: wayland: wayland not named; using headless\n"},
      {{{"wayland", &OpenWayland, false, nullptr, &Asked}, {"x11", &OpenX11}},
       nullptr,
       {"wayland", "x11"},
       "ogl: wayland: no wayland here; using x11\n"},
      {{{"wayland", &StartWayland, false, nullptr, &WaylandNotNamed}}, "wayland", {"wayland"}, ""},
  };
  for (const Case& c : cases) {
    tried.clear();
    ::testing::internal::CaptureStderr();
    EXPECT_NE(plat::ChooseBackend(c.table, c.forced), nullptr);
    EXPECT_EQ(tried, c.tried);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.diagnostic);
  }
}

TEST_F(BackendChoiceTest, TheFirstBackendStartsWithoutAWord) {
  ::testing::internal::CaptureStderr();
  // Dropping wayland makes x11 the first entry, so nothing is passed over and there is nothing to
  // tell.
  EXPECT_NE(plat::ChooseBackend(std::span(kTable).subspan(1), nullptr), nullptr);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST_F(BackendChoiceTest, AForcedBackendIsTheOnlyOneTried) {
  // The forced name is matched without regard to capitals, while the log shows the name from the
  // table.
  EXPECT_NE(plat::ChooseBackend(kTable, "HEADLESS"), nullptr);
  EXPECT_EQ(tried, (std::vector<std::string>{"headless"}));
}

TEST_F(BackendChoiceTest, ErrorsNameWhatWasWrongAndTheChoices) {
  struct Case {
    std::span<const plat::BackendEntry> table;
    const char* forced;
    std::string message;
  };
  // A table with a single entry reports its reason bare, as "no wayland here"; the name goes in
  // front once there are several.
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
  // Both entries share one opener, which shows that the name before each reason comes from the
  // table and not from the opener.
  constexpr plat::BackendEntry kNone[] = {{"wayland", &OpenWayland}, {"wayland2", &OpenWayland}};
  EXPECT_EQ(ErrorOf(kNone, nullptr), "wayland: no wayland here; wayland2: no wayland here");
}

}  // namespace
