// oglview FILE: shows a 3D model that assimp can read, fitted to a window that a camera
// controller turns, pans and zooms. A file it cannot read ends it with a message naming the
// file and the reason, and exit status 1, before any window opens; the file is read in a
// child process with limits, since assimp's readers can crash, hang or exhaust memory.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "IsolatedImport.h"
#include "ViewerForm.h"
#include "platform/Application.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: oglview [--orbit] FILE\n  --orbit  turn the model round from the start\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  bool orbit = false;
  int first = 1;
  if (argc > 1 && std::strcmp(argv[1], "--orbit") == 0) {
    orbit = true;
    first = 2;
  }
  if (argc != first + 1) return Usage();
  const char* path = argv[first];
  viewer::ImportLimits limits;
  try {
    limits = viewer::ImportLimitsFromEnvironment();
  } catch (const std::invalid_argument& error) {
    std::fprintf(stderr, "oglview: %s\n", error.what());
    return 2;
  }
  std::unique_ptr<viewer::Model> model;
  try {
    model = std::make_unique<viewer::Model>(viewer::ReadModelIsolated(path, limits));
  } catch (const viewer::LoadError& error) {
    std::fprintf(stderr, "oglview: cannot read %s: %s\n", path, error.what());
    return 1;
  }
  viewer::TheStartup = {model.get(), std::filesystem::path(path).filename().string(), orbit};
  return plat::RunApplication([] {
    plat::Application->Initialize();
    plat::Application->CreateForm(viewer::ViewerForm);
    plat::Application->Run();
  });
}
