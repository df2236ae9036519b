// The input queue: which of the events between two frames ImGui gets in each frame, so that a
// quick click, a drag, a click with Ctrl held and a tap of a key each show in its state.
#include "ImGuiEvents.h"

#include <gmock/gmock.h>
#include <imgui.h>

#include <string>
#include <vector>

#include "platform/VirtualKeys.h"

namespace {

using ogl::imgui::InputEvent;
using Kind = InputEvent::Kind;

InputEvent Pointer(float x, float y) { return {.kind = Kind::pointer, .x = x, .y = y}; }
InputEvent Left(bool down) { return {.kind = Kind::button, .code = 0, .down = down}; }
InputEvent Key(unsigned key, bool down) { return {.kind = Kind::key, .code = key, .down = down}; }
InputEvent Ctrl(bool down) { return {.kind = Kind::modifiers, .code = down ? ogl::imgui::kCtrlBit : 0U}; }
InputEvent Character(char32_t c) { return {.kind = Kind::character, .code = static_cast<unsigned>(c)}; }

// What a frame shows of ImGui's state: the pointer, the left button, Ctrl, the Return key and
// the characters of the frame.
std::string State(const ImGuiIO& io) {
  std::string state =
      std::to_string(static_cast<int>(io.MousePos.x)) + "," + std::to_string(static_cast<int>(io.MousePos.y));
  if (io.MouseDown[0]) state += " left";
  if (io.KeyCtrl) state += " ctrl";
  if (io.KeysDown[plat::VK_RETURN]) state += " return";
  for (const ImWchar c : io.InputQueueCharacters) state += " '" + std::string(1, static_cast<char>(c)) + "'";
  return state;
}

// The state of each frame, in a context of its own, until the queue is empty (at most 10).
std::vector<std::string> Frames(const std::vector<InputEvent>& events) {
  ImGuiContext* context = ImGui::CreateContext();
  ogl::imgui::InputQueue queue;
  for (const InputEvent& e : events) queue.Push(e);
  std::vector<std::string> frames;
  ImGuiIO& io = ImGui::GetIO();
  for (int i = 0; i < 10 && !queue.Empty(); ++i) {
    io.InputQueueCharacters.resize(0);  // as ImGui does at the end of each frame
    queue.ApplyFrame(io);
    frames.push_back(State(io));
  }
  ImGui::DestroyContext(context);
  return frames;
}

struct Case {
  const char* what;
  std::vector<InputEvent> events;
  std::vector<std::string> frames;
};

TEST(ImGuiEvents, EachFrameTakesWhatItCanTellApart) {
  const Case cases[] = {
      {"moves alone merge into one frame", {Pointer(1, 1), Pointer(2, 2), Pointer(3, 3)}, {"3,3"}},
      {"a quick click: the press, then the release", {Pointer(5, 6), Left(true), Left(false)}, {"5,6 left", "5,6"}},
      {"a drag: the release after a frame at its last place",
       {Pointer(5, 6), Left(true), Pointer(7, 6), Pointer(9, 6), Left(false)},
       {"5,6 left", "9,6 left", "9,6"}},
      {"a click with Ctrl held: Ctrl with the press, let go after the release",
       {Ctrl(true), Pointer(5, 6), Left(true), Left(false), Ctrl(false)},
       {"5,6 left ctrl", "5,6 ctrl", "5,6"}},
      {"a tap of a key: down, then up",
       {Pointer(0, 0), Key(plat::VK_RETURN, true), Key(plat::VK_RETURN, false)},
       {"0,0 return", "0,0"}},
      {"characters typed after a click wait for the frame after it",
       {Pointer(5, 6), Left(true), Character(U'1'), Left(false), Character(U'2')},
       {"5,6 left", "5,6 '1'", "5,6 '2'"}},
  };
  for (const Case& c : cases) EXPECT_THAT(Frames(c.events), ::testing::ElementsAreArray(c.frames)) << c.what;
}

}  // namespace
