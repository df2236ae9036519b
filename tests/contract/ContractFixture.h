// The contract suite's fixture: a backend made by the driver, sinks that write what they
// hear into one journal, windows with the styles the class library gives forms and views,
// and a loop pump that cannot wait for ever.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ContractDriver.h"

namespace contract {

using Journal = std::vector<std::string>;

// How the journal writes what the input sinks hear: "MouseDown(mbLeft, [ssLeft], 10, 20)",
// "MouseMove([], 3, 4)", "KeyDown(65, [ssShift])", "Char(U+0041)".
std::string ShiftText(plat::TShiftState shift);
std::string PointerText(const std::string& what, plat::TMouseButton button, plat::TShiftState shift, int x, int y);
std::string MoveText(plat::TShiftState shift, int x, int y);
std::string KeyText(const std::string& what, unsigned short key, plat::TShiftState shift);
std::string CharText(char32_t character);

// Writes "name.Report" for every report; answers a paint request with the paint bracket.
class RecordingWindow : public plat::WindowSink {
 public:
  RecordingWindow(plat::Backend& backend, Journal& journal, std::string name)
      : backend_(backend), journal_(journal), name_(std::move(name)) {}

  void Created(plat::HWND window) override;
  void Destroying() override;
  void Destroyed() override;
  void PaintRequested() override;
  void EraseBackground(plat::HDC dc) override;
  void CloseRequested() override;
  bool PaletteChanged(bool foreground) override;
  void BoundsChanged(int left, int top, int width, int height) override;
  void StateChanged(plat::TWindowState state) override;
  void MouseDown(plat::TMouseButton button, plat::TShiftState shift, int x, int y) override;
  void MouseUp(plat::TMouseButton button, plat::TShiftState shift, int x, int y) override;
  void MouseMove(plat::TShiftState shift, int x, int y) override;
  void MouseWheel(bool horizontal, int delta, plat::TShiftState shift, int x, int y) override;
  void MouseEnter() override { Write("MouseEnter"); }
  void MouseLeave() override { Write("MouseLeave"); }
  bool KeyDown(unsigned short key, plat::TShiftState shift) override;
  void KeyUp(unsigned short key, plat::TShiftState shift) override;
  void Char(char32_t character) override;
  void FocusChanged(bool focused) override { Write(focused ? "SetFocus" : "KillFocus"); }

  [[nodiscard]] const std::string& Name() const { return name_; }

  plat::HWND handle = 0;
  plat::HWND createdAs = 0;
  int paints = 0;
  int erases = 0;
  int closes = 0;
  bool paintsItself = true;
  // Runs between BeginPaint and EndPaint of the next paint, once.
  std::function<void()> whilePainting;
  plat::HDC dcWhileDestroying = 0;
  std::vector<plat::TRect> bounds;  // from BoundsChanged, as left, top, right, bottom
  // Takes the capture on a press and gives it back when no button is down, as controls do.
  bool capturesOnPress = false;
  // Answers KeyDown with this: whether the program took the key.
  bool takesKeys = false;
  // Runs when a key goes down, once.
  std::function<void()> onKeyDown;
  // Runs when the window has been destroyed.
  std::function<void()> onDestroyed;

 private:
  void Write(const std::string& what) { journal_.push_back(name_ + "." + what); }

  plat::Backend& backend_;
  Journal& journal_;
  std::string name_;
};

class CountingTimer : public plat::TimerSink {
 public:
  explicit CountingTimer(Journal* journal = nullptr, std::string name = "Tick")
      : journal_(journal), name_(std::move(name)) {}
  void Tick() override;

  int ticks = 0;
  std::function<void()> onTick;

 private:
  Journal* journal_;
  std::string name_;
};

class ContractTest : public ::testing::Test {
 protected:
  ContractTest();
  ~ContractTest() override;

  Driver& driver() { return TheDriver(); }
  plat::Backend& backend() { return *backend_; }

  // A top-level window with the form's styles, or a child with the view's, at the bounds given.
  RecordingWindow& TopLevel(const std::string& name, int x = 100, int y = 80, int width = 300, int height = 200);
  RecordingWindow& Child(const std::string& name, plat::HWND parent, int x, int y, int width, int height,
                         std::uint32_t classStyle = 0, bool visible = true);
  // Runs the loop until `done` holds or `limit` has passed on the loop's clock; a heartbeat
  // timer keeps the loop returning. Returns whether `done` came true.
  bool RunUntil(const std::function<bool()>& done, Milliseconds limit = Milliseconds(5000));
  void RunFor(Milliseconds duration);
  // Shows a top-level window and runs the loop until it and its shown children have painted.
  void ShowAndWaitForPaints(RecordingWindow& top, std::initializer_list<RecordingWindow*> children = {});
  // The journal's entries that start with `prefix`.
  [[nodiscard]] Journal Entries(const std::string& prefix) const;
  // The journal's input entries of the pointer's buttons and moves, or of the keys.
  [[nodiscard]] Journal PointerEntries(const std::string& window) const;
  [[nodiscard]] Journal KeyEntries(const std::string& window) const;

  std::unique_ptr<plat::Backend> backend_;
  Journal journal_;
  std::vector<std::unique_ptr<RecordingWindow>> windows_;
};

}  // namespace contract
