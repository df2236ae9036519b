// The scene helpers' share of a frame: the demo's own form on the headless backend (real Mesa),
// its view drawn without helpers, with 100 labels at world points, with a grid at its defaults,
// with an orientation gizmo, and with all three, in interleaved rounds of one run; then the
// same with the view made 64 x 64 pixels, where the scene and the grid leave Mesa few pixels to
// fill (the labels' text keeps its size); then in a core-profile view of the first size without
// the demo's cube, where the helpers draw with shaders. Prints the process's CPU time and the
// wall time per frame (the median of the rounds, with their spread) and each case's cost as a
// share of the frame without helpers of the same view.
#include <cstdio>
#include <string>
#include <vector>

#include "Dif.h"
#include "FrameRounds.h"
#include "OGLGizmo.h"
#include "OGLGrid.h"
#include "OGLLabel.h"
#include "platform/Application.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

constexpr int kRounds = 7;
constexpr int kFrames = 400;
constexpr int kLabels = 100;
constexpr int kSmallSide = 64;

struct Case {
  const char* name;
  bool grid;
  bool labels;
  bool gizmo;
  std::vector<double> cpu;
  std::vector<double> wall;
};

// Names such as "P07" on a 10 by 10 square about the demo's cube, 12-point.
std::vector<ogl::TOGLLabel*> MakeLabels() {
  std::vector<ogl::TOGLLabel*> labels;
  for (int i = 0; i < kLabels; ++i) {
    auto* label = new ogl::TOGLLabel(dif::Form1);
    label->SetText("P" + std::to_string(i / 10) + std::to_string(i % 10));
    label->SetPlacement(ogl::lpWorld);
    label->SetX(static_cast<float>(i % 10 - 5) * 3.0F);
    label->SetZ(static_cast<float>(i / 10 - 5) * 3.0F);
    labels.push_back(label);
  }
  return labels;
}

class Helpers {
 public:
  explicit Helpers(ogl::TOGLView& view)
      : view_(view),
        grid_(new ogl::TOGLGrid(dif::Form1)),
        gizmo_(new ogl::TOGLGizmo(dif::Form1)),
        labels_(MakeLabels()) {}

  void Name(const Case& c, bool name) {
    grid_->SetView(c.grid && name ? &view_ : nullptr);
    gizmo_->SetView(c.gizmo && name ? &view_ : nullptr);
    for (ogl::TOGLLabel* label : labels_) label->SetView(c.labels && name ? &view_ : nullptr);
  }

 private:
  ogl::TOGLView& view_;
  ogl::TOGLGrid* grid_;
  ogl::TOGLGizmo* gizmo_;
  std::vector<ogl::TOGLLabel*> labels_;
};

void Measure(ogl::TOGLView& view, Helpers& helpers, const char* size) {
  std::vector<Case> cases = {{"without helpers", false, false, false, {}, {}},
                             {"100 labels", false, true, false, {}, {}},
                             {"a grid", true, false, false, {}, {}},
                             {"a gizmo", false, false, true, {}, {}},
                             {"all three", true, true, true, {}, {}}};
  for (Case& c : cases) {
    helpers.Name(c, true);
    bench::DrawFrames(view, kFrames);  // warm-up: the glyphs rasterised, the textures made
    helpers.Name(c, false);
  }
  for (int round = 0; round < kRounds; ++round) {
    for (Case& c : cases) {
      helpers.Name(c, true);
      const bench::Round r = bench::DrawFrames(view, kFrames);
      helpers.Name(c, false);
      c.cpu.push_back(r.cpu);
      c.wall.push_back(r.wall);
    }
  }
  const double base = bench::Median(cases[0].cpu);
  for (const Case& c : cases) {
    const double cpu = bench::Median(c.cpu);
    std::printf(
        "%-8s %-16s CPU %7.1f us/frame (spread %4.1f %%), wall %7.1f us/frame (spread %4.1f %%), %+6.1f %% CPU\n", size,
        c.name, cpu, bench::Spread(c.cpu), bench::Median(c.wall), bench::Spread(c.wall), (cpu - base) / base * 100.0);
  }
}

void Run() {
  ogl::TOGLView& view = bench::ShowDemoView();
  Helpers helpers(view);
  const std::string size = std::to_string(view.ClientWidth()) + "x" + std::to_string(view.ClientHeight());
  Measure(view, helpers, size.c_str());
  const int width = view.Width();
  const int height = view.Height();
  view.SetBounds(view.Left(), view.Top(), kSmallSide, kSmallSide);
  const std::string small = std::to_string(view.ClientWidth()) + "x" + std::to_string(view.ClientHeight());
  Measure(view, helpers, small.c_str());
  // The helpers' shaders in a core-profile view of the first size, whose OnPaint (the demo's
  // fixed-function cube) is left out.
  view.SetBounds(view.Left(), view.Top(), width, height);
  view.SetOnPaint({});
  view.SetContextMajor(3);
  view.SetContextMinor(2);
  view.SetContextProfile(ogl::cpCore);
  Measure(view, helpers, "core");
}

}  // namespace

int main() {
  plat::InstallBackend(std::make_unique<plat::headless::HeadlessBackend>());
  return plat::RunApplication(Run);
}
