// The hook writes screen-N.ppm last and whole (renamed into place), so once it is there
// frame-N.ppm is complete too.
#include "FirstFrames.h"

#include <windows.h>

#include <map>
#include <optional>
#include <vector>

#include "CubePicture.h"

namespace {

// Judges the expected frames one after another from picture files that appear while the demo runs.
// CheckFirstFrames passes each to CheckFrame, which waits for the screen's copy, reads the back
// buffer's copy and has CheckPicture judge them. Outcomes go to the log and do not stop the run,
// so after a missing frame the next is still tried. The back buffer's pictures are kept for a last
// comparison between frames.
constexpr DWORD kFrameTimeoutMs = 30000;

bool WaitForFile(const DemoProcess& demo, const std::string& path) {
  for (DWORD waited = 0; waited < kFrameTimeoutMs; waited += 50) {
    if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
    if (!demo.Running()) break;
    Sleep(50);
  }
  return false;
}

std::optional<demotest::Image> WaitForScreenFrame(const DemoProcess& demo, const std::string& path) {
  if (!WaitForFile(demo, path)) return std::nullopt;
  return demotest::ReadPpm(path);
}

void CheckPicture(CheckLog& log, const std::string& what, const demotest::Image& frame,
                  const demotest::ExpectedFrame& expected) {
  const auto faults = demotest::CubePictureFaults(frame, expected.cubeAngle, expected.segmentColours);
  // Each fault is a failed check of its own, while a faultless picture counts as one passed check.
  for (const std::string& fault : faults) log.Check(false, what + ": " + fault);
  if (faults.empty()) {
    log.Check(true, what + " shows the cube at " + std::to_string(static_cast<int>(expected.cubeAngle)) +
                        " degrees, lit, on the background (0, 128, 0)");
  }
}

// The frame from the back buffer, when it could be read.
std::optional<demotest::Image> CheckFrame(CheckLog& log, const DemoProcess& demo, const std::string& folder,
                                          const demotest::ExpectedFrame& expected,
                                          const std::string& screenSkipReason) {
  const std::string number = std::to_string(expected.swap);
  // Awaited even when the screen is not judged, because this file signals that the back buffer's
  // file can be read.
  const auto screen = WaitForScreenFrame(demo, folder + "\\screen-" + number + ".ppm");
  if (!log.Check(screen.has_value(), "swap " + number + " happens and its frame is captured")) return std::nullopt;
  const auto back = demotest::ReadPpm(folder + "\\frame-" + number + ".ppm");
  if (log.Check(back.has_value(), "frame " + number + " read from the back buffer before its swap")) {
    log.Check(back->width == 297 && back->height == 249, "frame " + number + " is " + std::to_string(back->width) +
                                                             "x" + std::to_string(back->height) + ", the view's size");
    CheckPicture(log, "frame " + number + " in the back buffer", *back, expected);
  }
  if (!screenSkipReason.empty()) {
    log.Skip("frame " + number + " on the screen", screenSkipReason);
    return back;
  }
  CheckPicture(log, "frame " + number + " on the screen", *screen, expected);
  // Compares every pixel, so it also catches differences that the picture check would let pass.
  if (back) log.Check(*screen == *back, "the screen shows frame " + number + " exactly as it was drawn");
  return back;
}

}  // namespace

void CheckFirstFrames(CheckLog& log, const DemoProcess& demo, const std::string& folder,
                      const std::string& screenSkipReason) {
  std::map<std::uint64_t, demotest::Image> drawn;
  for (const demotest::ExpectedFrame& expected : demotest::kFirstFrames) {
    auto back = CheckFrame(log, demo, folder, expected, screenSkipReason);
    if (back) drawn.emplace(expected.swap, std::move(*back));
  }
  // With either frame missing there is nothing to compare, and CheckFrame has already logged that
  // failure. The map is sorted by swap, so begin is the earlier frame and rbegin the later.
  if (drawn.size() == 2) log.Check(drawn.begin()->second != drawn.rbegin()->second, "frames 1 and 11 differ");
}

void CheckFirstDisplay(CheckLog& log, const DemoProcess& demo, const std::string& folder) {
  std::vector<demotest::Image> frames;
  for (std::uint64_t swap = 1; swap <= kFirstDisplaySwaps; ++swap) {
    const std::string number = std::to_string(swap);
    if (!WaitForFile(demo, folder + "\\screen-" + number + ".ppm")) break;
    auto frame = demotest::ReadPpm(folder + "\\frame-" + number + ".ppm");
    if (!frame) break;
    frames.push_back(std::move(*frame));
  }
  const std::string last = std::to_string(kFirstDisplaySwaps);
  if (!log.Check(frames.size() == kFirstDisplaySwaps, "the back buffers of swaps 1 to " + last + " are read")) return;
  int untickedPaints = 1;
  std::string repeats;
  for (std::size_t i = 1; i < frames.size(); ++i) {
    if (frames[i] != frames[i - 1]) continue;
    ++untickedPaints;
    repeats += ' ';
    repeats += std::to_string(i + 1);
  }
  // The exposure's paint joins a tick's when it comes while that tick's redraw is pending.
  log.Check(untickedPaints <= 2, "swaps 1 to " + last + " hold " + std::to_string(untickedPaints) +
                                     " paint(s) that no tick asked for: the first display and, unless it joined a"
                                     " tick's, the X server's exposure of the window" +
                                     (repeats.empty() ? "" : " (frame(s)" + repeats + " repeat the one before)"));
}
