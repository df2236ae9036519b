// The losing client: a backend with one shown window and a loop that only ends by losing
// the connection.
#include "LosingClient.h"

#include <cstdio>

#include "platform/Backend.h"

namespace x11check {
namespace {

class QuietSink : public plat::WindowSink {
 public:
  void Created(plat::HWND /*window*/) override {}
  void Destroying() override {}
  void Destroyed() override {}
  void PaintRequested() override {}
  void EraseBackground(plat::HDC /*dc*/) override {}
  void CloseRequested() override {}
  bool PaletteChanged(bool /*foreground*/) override { return false; }
  void BoundsChanged(int /*left*/, int /*top*/, int /*width*/, int /*height*/) override {}
};

std::string& StoredPath() {
  static std::string path;
  return path;
}

}  // namespace

int RunLosingClient() {
  const auto backend = plat::CreateSystemBackend();
  QuietSink sink;
  plat::WindowParams params;
  params.caption = kLosingClientTitle;
  params.width = 100;
  params.height = 100;
  backend->ShowNativeWindow(backend->CreateNativeWindow(params, sink), true);
  while (backend->ProcessNextMessage()) {
  }
  std::fprintf(stderr, "the loop ended without losing the connection\n");
  return 0;
}

void SetProgramPath(std::string path) { StoredPath() = std::move(path); }
const std::string& ProgramPath() { return StoredPath(); }

}  // namespace x11check
