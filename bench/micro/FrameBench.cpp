// Micro-benchmarks of the system's own work on the demo's window, with the testing backend
// (its call log off) and an OpenGL that does nothing: one full Render of the demo's frame, a
// property change travelling to Redraw, and building the demo's form from its description.
#include <benchmark/benchmark.h>

#include <memory>

#include "Dif.h"
#include "platform/Application.h"
#include "platform/testing/CallLog.h"
#include "platform/testing/TestingBackend.h"

namespace {

// The backend and the application object for one benchmark; the log is off so that the
// backend formats and stores nothing.
class DemoSetting {
 public:
  DemoSetting() {
    plat::InstallBackend(std::make_unique<plat::testing::TestingBackend>());
    plat::testing::CallLog::Instance().SetRecording(false);
    application_ = new plat::TApplication();
  }
  ~DemoSetting() {
    plat::Free(application_);
    plat::InstallBackend(nullptr);
    plat::testing::CallLog::Instance().SetRecording(true);
  }
  DemoSetting(const DemoSetting&) = delete;
  DemoSetting& operator=(const DemoSetting&) = delete;

  plat::TApplication& Application() { return *application_; }

 private:
  plat::TApplication* application_ = nullptr;
};

void BM_RenderDemoFrame(benchmark::State& state) {
  DemoSetting setting;
  setting.Application().CreateForm(dif::Form1);
  ogl::TOGLView& view = *dif::Form1->GL1;
  for (auto _ : state) view.Render();
}
BENCHMARK(BM_RenderDemoFrame);

// Position.X of the camera, changed on every iteration: the camera forwards it to the view,
// whose PropertyChanged calls Redraw, which invalidates the view's window.
void BM_CameraChangeReachesRedraw(benchmark::State& state) {
  DemoSetting setting;
  setting.Application().CreateForm(dif::Form1);
  ogl::TOGLPosition& position = *dif::Form1->Camera1->Position();
  float x = 0.0F;
  for (auto _ : state) {
    x = x == 0.0F ? 1.0F : 0.0F;
    position.PutX(x);
  }
}
BENCHMARK(BM_CameraChangeReachesRedraw);

// The whole of CreateForm: reading the description, constructing the objects, applying the
// settings through the setters (the view's window and context come into being), resolving
// the camera and calling FormCreate. Each build gets a fresh backend, since the testing
// backend keeps the records of destroyed windows; setting up and tearing down are not timed.
void BM_BuildDemoForm(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto setting = std::make_unique<DemoSetting>();
    state.ResumeTiming();
    setting->Application().CreateForm(dif::Form1);
    state.PauseTiming();
    setting.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BuildDemoForm);

}  // namespace

BENCHMARK_MAIN();
