// The losing client: a backend with one shown window and a loop that only ends by losing
// the connection.
#include "LosingClient.h"

#include <cstdio>

#include "QuietSink.h"
#include "platform/Backend.h"

namespace x11check {
namespace {

using testsupport::QuietSink;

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
