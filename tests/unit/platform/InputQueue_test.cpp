// Which queued input merges: a move takes the place of a move just before it of the same
// window and shift state, and nothing else merges.
#include "InputQueue.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using plat::core::InputEvent;
using plat::core::InputQueue;
using Kind = InputEvent::Kind;

InputEvent Move(plat::HWND window, plat::TShiftState shift, int x) {
  return InputEvent{.kind = Kind::Move, .window = window, .shift = shift, .x = x, .y = x};
}

std::vector<InputEvent> Drain(InputQueue& queue) {
  std::vector<InputEvent> out;
  while (auto event = queue.Pop()) out.push_back(*event);
  return out;
}

TEST(InputQueueTest, AMoveMergesOnlyIntoAMoveOfTheSameWindowAndShiftStateJustBeforeIt) {
  struct Case {
    const char* name;
    InputEvent between;  // a Move here means nothing comes between the two moves
    InputEvent second;
    std::size_t queued;
  };
  const InputEvent first = Move(1, 0, 10);
  const Case cases[] = {
      {"same window and state", Move(1, 0, 10), Move(1, 0, 20), 1},
      {"the shift key went down", Move(1, 0, 10), Move(1, plat::ssShift, 20), 2},
      {"a button went down elsewhere", Move(1, 0, 10), Move(1, plat::ssLeft, 20), 2},
      {"another window", Move(1, 0, 10), Move(2, 0, 20), 2},
      {"a press between", InputEvent{.kind = Kind::ButtonDown, .window = 1, .shift = plat::ssLeft}, Move(1, 0, 20), 3},
      {"a key between", InputEvent{.kind = Kind::KeyDown, .window = 1, .key = 0x41}, Move(1, 0, 20), 3},
  };
  for (const Case& c : cases) {
    InputQueue queue;
    queue.Push(first);
    if (c.between.kind != Kind::Move) queue.Push(c.between);
    queue.Push(c.second);
    const std::vector<InputEvent> out = Drain(queue);
    ASSERT_EQ(out.size(), c.queued) << c.name;
    EXPECT_EQ(out.back().x, 20) << c.name;
    EXPECT_EQ(out.back().shift, c.second.shift) << c.name << ": the latest move keeps its own state";
    EXPECT_EQ(out.front().shift, first.shift) << c.name;
  }
}

}  // namespace
