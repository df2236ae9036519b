// Saving the last presented frame of each headless window as PNG when the loop ends or the
// window goes (OGL_HEADLESS_CAPTURE), one file per window, named in the order of the
// windows' first frames.
#pragma once

#include <string>
#include <utility>

#include "bookkeeping/WindowBook.h"

namespace plat::headless {

struct HeadlessGL;
struct HeadlessWindow;

class FrameCapture {
 public:
  // Saves to `path`; an empty path saves nothing.
  explicit FrameCapture(std::string path) : path_(std::move(path)) {}

  // The window presented a frame: it holds one to save, and its first frame gives its place.
  void Presented(HeadlessWindow& window);
  // Saves the window's last frame when it has one not saved yet; raises Exception saying why
  // it cannot.
  void SaveLastFrame(HeadlessGL& gl, HeadlessWindow& window) const;
  // The same for every window, and a run in which none presented a frame counts as a failure.
  void SaveLastFrames(HeadlessGL& gl, const core::WindowBook& windows) const;

 private:
  [[nodiscard]] std::string PathOf(const HeadlessWindow& window) const;

  std::string path_;
  int windowsPresented_ = 0;
};

}  // namespace plat::headless
