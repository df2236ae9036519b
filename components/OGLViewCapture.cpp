// TOGLView's frame capture: the next frame drawn at once and read back before its swap,
// and saved as PNG.
#include "FrameReadback.h"
#include "OGLView.h"
#include "platform/Exceptions.h"
#include "platform/PngFile.h"
#include "platform/WindowSystem.h"

namespace ogl {

plat::TRgbaImage TOGLView::CaptureFrame() {
  plat::TRgbaImage picture;
  if (!HasRenderContext()) return picture;
  AnnounceLateContextCreated();
  capture_ = &picture;
  // Cleared however Render ends: an exception from OnPaint goes on to the caller.
  struct Waiting {
    plat::TRgbaImage*& slot;
    ~Waiting() { slot = nullptr; }
  } waiting{capture_};
  Render();
  return picture;
}

void TOGLView::SaveFrameToFile(const std::string& path) {
  const plat::TRgbaImage picture = CaptureFrame();
  if (picture.Empty()) {
    const std::string& refused = RenderContextError();
    throw plat::Exception("cannot save the frame of " + DisplayName() + ": " +
                          (refused.empty() ? "the view has no rendering context" : refused));
  }
  plat::SavePngFile(picture, path);
}

void TOGLView::PresentFrame() {
  if (capture_ != nullptr) *capture_ = ReadFramePixels(ClientWidth(), ClientHeight());
  if (keepDepth_) KeepFrameDepth();
  plat::SwapBuffers(deviceContext_);
}

}  // namespace ogl
