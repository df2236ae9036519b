// A Win32 backend on the real window system (Wine on Xvfb in CI), sinks that write what
// they are told into one shared log, and a loop pump that cannot wait for ever.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Backend.h"

namespace win32check {

using Log = std::vector<std::string>;

// Logs every report as "name:Report"; answers a paint request with the paint bracket.
class RecordingWindow : public plat::WindowSink {
 public:
  RecordingWindow(plat::Backend& backend, Log& log, std::string name);

  plat::HWND handle = 0;
  plat::HWND createdAs = 0;

  void Created(plat::HWND window) override;
  void Destroying() override;
  void Destroyed() override;
  void PaintRequested() override;
  void EraseBackground(plat::HDC dc) override;
  void CloseRequested() override;
  bool PaletteChanged(bool foreground) override;
  void BoundsChanged(int left, int top, int width, int height) override;

 private:
  void Write(const std::string& what) { log_.push_back(name_ + ":" + what); }

  plat::Backend& backend_;
  Log& log_;
  std::string name_;
};

class CountingTimer : public plat::TimerSink {
 public:
  explicit CountingTimer(Log* log = nullptr) : log_(log) {}
  void Tick() override;
  int ticks = 0;

 private:
  Log* log_;
};

class BackendTest : public ::testing::Test {
 protected:
  BackendTest();
  ~BackendTest() override;

  // A top-level window with the form's styles, or a child with the view's, at the bounds given.
  RecordingWindow& TopLevel(const std::string& name, int x, int y, int width, int height);
  RecordingWindow& Child(const std::string& name, plat::HWND parent, int x, int y, int width, int height,
                         std::uint32_t classStyle = 0);
  // Dispatches messages until `done` holds or `timeoutMs` have passed; a heartbeat timer
  // keeps the wait from blocking for good. Returns whether `done` came true.
  bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 5000);
  void PumpFor(int milliseconds);
  std::vector<std::string> Entries(const std::string& prefix) const;

  std::unique_ptr<plat::Backend> backend_;
  Log log_;
  std::vector<std::unique_ptr<RecordingWindow>> windows_;
  CountingTimer heartbeat_;
  plat::TimerId heartbeatId_ = 0;
};

}  // namespace win32check
