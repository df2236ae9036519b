// oglview FILE: shows a 3D model that assimp can read, fitted to a window that a camera
// controller turns, pans and zooms. A file it cannot read ends it with a message naming the
// file and the reason, and exit status 1, before any window opens; the file is read in a
// child process with limits, since assimp's readers can crash, hang or exhaust memory. In a
// build with Dear ImGui, --panel shows a panel of the view's settings and the model's meshes.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "IsolatedImport.h"
#include "ViewerForm.h"
#include "platform/Application.h"
#if OGL_VIEWER_PANEL
#include "ViewerPanel.h"
#endif

namespace {

int Usage() {
  std::fprintf(stderr, "usage: oglview [--orbit] %sFILE\n  --orbit  turn the model round from the start\n%s",
               OGL_VIEWER_PANEL ? "[--panel] " : "",
               OGL_VIEWER_PANEL ? "  --panel  show the panel of settings and meshes\n" : "");
  return 2;
}

struct Options {
  bool orbit = false;
  bool panel = false;
  int first = 1;  // the file's argument
};

// The switches, in any order, before the file.
Options ReadOptions(int argc, char** argv) {
  Options options;
  for (; options.first < argc; ++options.first) {
    const char* arg = argv[options.first];
    if (std::strcmp(arg, "--orbit") == 0) {
      options.orbit = true;
    } else if (OGL_VIEWER_PANEL && std::strcmp(arg, "--panel") == 0) {
      options.panel = true;
    } else {
      break;
    }
  }
  return options;
}

Options TheOptions;  // for the application's body, which takes no arguments

}  // namespace

int main(int argc, char** argv) {
  TheOptions = ReadOptions(argc, argv);
  const int first = TheOptions.first;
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
  viewer::TheStartup = {model.get(), std::filesystem::path(path).filename().string(), TheOptions.orbit};
  return plat::RunApplication([] {
    plat::Application->Initialize();
    plat::Application->CreateForm(viewer::ViewerForm);
#if OGL_VIEWER_PANEL
    // It leaves the view at the end of the loop, before the application frees the form.
    std::unique_ptr<viewer::ViewerPanel> panel;
    if (TheOptions.panel) panel = std::make_unique<viewer::ViewerPanel>(*viewer::ViewerForm);
#endif
    plat::Application->Run();
  });
}
