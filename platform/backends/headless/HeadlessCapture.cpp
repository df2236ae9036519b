// The headless captures: each window's last frame read from its pbuffer and written as PNG,
// the first window to present a frame to the path as given, the n-th with "-n" before the
// extension.
#include "HeadlessCapture.h"

#include <vector>

#include "EglError.h"
#include "HeadlessWindow.h"
#include "platform/Exceptions.h"
#include "platform/PngFile.h"

namespace plat::headless {
namespace {

// Where the extension of the file's name begins (its last dot, unless that begins the name),
// else the end.
std::size_t ExtensionAt(const std::string& path) {
  const std::size_t name = path.find_last_of('/') + 1;  // npos + 1 is 0: no folder
  const std::size_t dot = path.find_last_of('.');
  return dot != std::string::npos && dot > name ? dot : path.size();
}

}  // namespace

void FrameCapture::Presented(HeadlessWindow& window) {
  if (window.presentedAs == 0) window.presentedAs = ++windowsPresented_;
  window.frameUnsaved = true;
}

void FrameCapture::SaveLastFrame(HeadlessGL& gl, HeadlessWindow& window) const {
  if (path_.empty() || !window.frameUnsaved) return;
  window.frameUnsaved = false;
  const std::vector<std::uint8_t> rows = window.ReadBuffer(gl);
  if (rows.empty())
    throw Exception("OGL_HEADLESS_CAPTURE: cannot read the last frame: " + egl::Failure("eglMakeCurrent"));
  try {
    SavePngFile(TRgbaImage::FromBottomUp(window.surfaceWidth, window.surfaceHeight, rows), PathOf(window));
  } catch (const Exception& error) {
    throw Exception(std::string("OGL_HEADLESS_CAPTURE: ") + error.what());
  }
}

void FrameCapture::SaveLastFrames(HeadlessGL& gl, const core::WindowBook& windows) const {
  if (path_.empty()) return;
  if (windowsPresented_ == 0) {
    throw Exception("OGL_HEADLESS_CAPTURE: no frame was presented, " + path_ + " is not written");
  }
  for (core::WindowRecord* window : windows.InCreationOrder()) SaveLastFrame(gl, static_cast<HeadlessWindow&>(*window));
}

// The first window keeps the path as given, so that a program with one view writes exactly
// the file that was asked for.
std::string FrameCapture::PathOf(const HeadlessWindow& window) const {
  if (window.presentedAs <= 1) return path_;
  const std::size_t at = ExtensionAt(path_);
  return path_.substr(0, at) + "-" + std::to_string(window.presentedAs) + path_.substr(at);
}

}  // namespace plat::headless
