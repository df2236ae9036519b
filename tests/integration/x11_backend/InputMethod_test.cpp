// The input method's hand-back: a key press that the method took (filtered) may come back
// unfiltered with the time it had, and is then not a second press of the key.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

// Xlib last: its macros break GoogleTest.
#include "X11InputMethod.h"

namespace x11check {
namespace {

XKeyEvent Key(int type, unsigned keycode, ::Time time) {
  XKeyEvent event{};
  event.type = type;
  event.keycode = keycode;
  event.time = time;
  return event;
}

struct HandBackCase {
  const char* name;
  XKeyEvent taken;  // a press that the method filtered first
  XKeyEvent then;   // what comes unfiltered afterwards
  bool handedBack;
};

void PrintTo(const HandBackCase& c, std::ostream* os) { *os << c.name; }

class HandBackTest : public ::testing::TestWithParam<HandBackCase> {};

TEST_P(HandBackTest, OnlyThePressTheMethodTookComesBackWithItsTime) {
  // Hand-back needs no method open: no display is asked.
  plat::x11::InputMethod method(nullptr);
  EXPECT_FALSE(method.HandsBack(GetParam().taken, true)) << "a filtered press is not a hand-back";
  EXPECT_EQ(method.HandsBack(GetParam().then, false), GetParam().handedBack);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HandBackTest,
    ::testing::Values(HandBackCase{"SamePressAgain", Key(KeyPress, 38, 1000), Key(KeyPress, 38, 1000), true},
                      HandBackCase{"LaterPress", Key(KeyPress, 38, 1000), Key(KeyPress, 38, 1001), false},
                      HandBackCase{"OtherKey", Key(KeyPress, 38, 1000), Key(KeyPress, 39, 1000), false},
                      HandBackCase{"ReleaseAtThatTime", Key(KeyPress, 38, 1000), Key(KeyRelease, 38, 1000), false},
                      HandBackCase{"ReleaseTakenFirst", Key(KeyRelease, 38, 1000), Key(KeyPress, 38, 1000), false},
                      HandBackCase{"KeyCodeBeyondTheTable", Key(KeyPress, 300, 1000), Key(KeyPress, 300, 1000), false}),
    [](const ::testing::TestParamInfo<HandBackCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace x11check
