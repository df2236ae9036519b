// Capture plus PNG file of the demo's view size (297 x 249) on the headless backend: the
// view's CaptureFrame (a frame drawn and read back) and SavePngFile, timed together, the
// median of many. Prints the median and the slowest in milliseconds.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "OGLCam.h"
#include "OGLView.h"
#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/PngFile.h"
#include "platform/headless/HeadlessBackend.h"

int main() {
  plat::InstallBackend(std::make_unique<plat::headless::HeadlessBackend>());
  auto* application = new plat::TApplication();
  auto* form = new plat::TForm(application);
  auto* view = new ogl::TOGLView(form);
  view->SetBounds(8, 8, 297, 249);
  view->SetParent(form);
  auto* camera = new ogl::TOGLCamera(form);
  view->SetCamera(camera);
  view->SetBackgroundColor(plat::clGreen);
  form->Show();
  const std::string path = (std::filesystem::temp_directory_path() / "ogl-capture-bench.png").string();
  std::vector<double> times;
  for (int i = 0; i < 200; ++i) {
    const auto start = std::chrono::steady_clock::now();
    plat::SavePngFile(view->CaptureFrame(), path);
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::filesystem::remove(path);
  std::sort(times.begin(), times.end());
  std::printf("capture + PNG of 297 x 249: median %.2f ms, slowest %.2f ms over %zu\n", times[times.size() / 2],
              times.back(), times.size());
  plat::Free(application);
  plat::InstallBackend(nullptr);
  return 0;
}
