// How reading, writing and freeing a window description grow with the number of objects in
// it: a form holding N cameras with a few settings each, on the testing backend with its call
// log off. Every step should cost the same per object at 10,000 objects as at 100,000.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "OGLCam.h"
#include "OGLView.h"
#include "Registration.h"
#include "platform/Description.h"
#include "platform/Form.h"
#include "platform/testing/CallLog.h"
#include "platform/testing/TestingBackend.h"

namespace {

std::string CameraForm(std::int64_t cameras) {
  std::string text = "object Form1: TForm\n  Caption = 'Cameras'\n";
  for (std::int64_t i = 1; i <= cameras; ++i) {
    const std::string n = std::to_string(i);
    text += "  object Camera" + n + ": TOGLCamera\n    Position.X = " + n +
            ".5\n    Rotation.Y = 30.0\n    ViewAngle = 60.0\n  end\n";
  }
  return text + "end\n";
}

// N views side by side, each with a camera of its own when `withCameras`: every view gets a
// native window, and a camera reference that its teardown has to undo.
std::string ViewForm(std::int64_t views, bool withCameras) {
  std::string text = "object Form1: TForm\n  Caption = 'Views'\n";
  for (std::int64_t i = 1; i <= views; ++i) {
    const std::string n = std::to_string(i);
    text += "  object GL" + n + ": TOGLView\n    Width = 4\n    Height = 4\n";
    if (withCameras) text += "    Camera = Camera" + n + "\n";
    text += "  end\n";
    if (withCameras) text += "  object Camera" + n + ": TOGLCamera\n  end\n";
  }
  return text + "end\n";
}

class BenchSetting {
 public:
  BenchSetting() {
    plat::InstallBackend(std::make_unique<plat::testing::TestingBackend>());
    plat::testing::CallLog::Instance().SetRecording(false);
    // A plain TForm has no field that names the view's class for the reader.
    ogl::RegisterComponentClasses();
  }
  ~BenchSetting() {
    plat::InstallBackend(nullptr);
    plat::testing::CallLog::Instance().SetRecording(true);
  }
  BenchSetting(const BenchSetting&) = delete;
  BenchSetting& operator=(const BenchSetting&) = delete;
};

struct Freed {
  void operator()(plat::TComponent* component) const { plat::Free(component); }
};
using FormPtr = std::unique_ptr<plat::TForm, Freed>;

FormPtr ReadForm(const std::string& text) {
  FormPtr form(new plat::TForm(nullptr));
  plat::ReadDescription(*form, text, "BENCH");
  return form;
}

// Parsing, creating, naming, parenting and applying every setting; freeing is not timed.
void BM_ReadDescription(benchmark::State& state) {
  const BenchSetting setting;
  const std::string text = CameraForm(state.range(0));
  for (auto _ : state) {
    FormPtr form = ReadForm(text);
    state.PauseTiming();
    form.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Freeing a form that was read: every camera leaves its owner, last created first.
void BM_FreeReadForm(benchmark::State& state) {
  const BenchSetting setting;
  const std::string text = CameraForm(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    FormPtr form = ReadForm(text);
    state.ResumeTiming();
    form.reset();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Freeing a form of views whose native windows exist: the window tree goes with the form.
void BM_FreeViewForm(benchmark::State& state) {
  const BenchSetting setting;
  const std::string text = ViewForm(state.range(0), state.range(1) != 0);
  for (auto _ : state) {
    state.PauseTiming();
    FormPtr form = ReadForm(text);
    form->HandleNeeded();
    state.ResumeTiming();
    form.reset();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_WriteDescription(benchmark::State& state) {
  const BenchSetting setting;
  const FormPtr form = ReadForm(CameraForm(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(plat::WriteDescription(*form));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_ReadDescription)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FreeReadForm)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FreeViewForm)
    ->ArgsProduct({{10'000, 100'000}, {0, 1}})
    ->ArgNames({"views", "cameras"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_WriteDescription)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
