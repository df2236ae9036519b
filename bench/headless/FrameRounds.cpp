// The demo's view shown, and its frames timed, for the helpers' benches.
#include "FrameRounds.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "Dif.h"
#include "platform/Application.h"
#include "platform/Fpu.h"
#include "platform/OpenGL.h"

namespace bench {
namespace {

double CpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// As the demo's start-up does, the floating-point control word first.
ogl::TOGLView& ShowDemoView() {
  plat::Set8087CW(0x133F);
  plat::Application->Initialize();
  plat::Application->CreateForm(dif::Form1);
  dif::Form1->Show();
  return *dif::Form1->GL1;
}

Round DrawFrames(ogl::TOGLView& view, int frames) {
  const double cpu = CpuSeconds();
  const double wall = WallSeconds();
  for (int i = 0; i < frames; ++i) {
    view.Render();
    view.Activate(true);
    glFinish();
    view.Activate(false);
  }
  return {(CpuSeconds() - cpu) / frames * 1e6, (WallSeconds() - wall) / frames * 1e6};
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double Spread(const std::vector<double>& values) {
  const auto [low, high] = std::minmax_element(values.begin(), values.end());
  return (*high - *low) / Median(values) * 100.0;
}

}  // namespace bench
