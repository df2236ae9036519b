// The ground grid's share of a frame: the demo's own form on the headless backend (real Mesa),
// its view drawn without a grid, with a grid at its defaults, with one at the demo's scale (30
// each way, fading out at 100) and with one at its defaults without fading, in interleaved
// rounds of one run. Prints the process's CPU
// time and the wall time per frame (the median of the rounds, with their spread) and the
// grids' cost as a share of the frame without.
#include <cstdio>
#include <vector>

#include "Dif.h"
#include "FrameRounds.h"
#include "OGLGrid.h"
#include "platform/Application.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

using bench::Median;
using bench::Spread;

constexpr int kRounds = 7;
constexpr int kFrames = 400;

struct Case {
  const char* name;
  ogl::TOGLGrid* grid;
  std::vector<double> cpu;
  std::vector<double> wall;
};

void Run() {
  ogl::TOGLView& view = bench::ShowDemoView();
  auto* atDefaults = new ogl::TOGLGrid(dif::Form1);
  auto* demoScale = new ogl::TOGLGrid(dif::Form1);
  demoScale->SetExtent(30.0F);
  demoScale->SetFadeDistance(100.0F);
  auto* unfaded = new ogl::TOGLGrid(dif::Form1);
  unfaded->SetFading(false);
  std::vector<Case> cases = {{"without a grid", nullptr, {}, {}},
                             {"a grid at its defaults", atDefaults, {}, {}},
                             {"a grid of 30 each way", demoScale, {}, {}},
                             {"a grid without fading", unfaded, {}, {}}};
  for (Case& c : cases) {
    if (c.grid != nullptr) c.grid->SetView(&view);
    bench::DrawFrames(view, kFrames);  // warm-up: the lines are made, the program's caches filled
    if (c.grid != nullptr) c.grid->SetView(nullptr);
  }
  for (int round = 0; round < kRounds; ++round) {
    for (Case& c : cases) {
      if (c.grid != nullptr) c.grid->SetView(&view);
      const bench::Round r = bench::DrawFrames(view, kFrames);
      if (c.grid != nullptr) c.grid->SetView(nullptr);
      c.cpu.push_back(r.cpu);
      c.wall.push_back(r.wall);
    }
  }
  const double base = Median(cases[0].cpu);
  for (const Case& c : cases) {
    const double cpu = Median(c.cpu);
    std::printf("%-24s CPU %7.1f us/frame (spread %4.1f %%), wall %7.1f us/frame (spread %4.1f %%), +%5.1f %% CPU\n",
                c.name, cpu, Spread(c.cpu), Median(c.wall), Spread(c.wall), (cpu - base) / base * 100.0);
  }
}

}  // namespace

int main() {
  plat::InstallBackend(std::make_unique<plat::headless::HeadlessBackend>());
  return plat::RunApplication(Run);
}
