// The demo's start-up, loop and exit on an instrumented testing backend. The backend counts
// paints and buffer swaps; a scheduled action takes the books and then closes the main
// window the way a user would, so that the loop ends on its own.
#include "DemoScenario.h"

#include <map>
#include <memory>
#include <type_traits>

#include "AllocationHook.h"
#include "Dif.h"
#include "FaultyForms.h"
#include "platform/Application.h"
#include "platform/Fpu.h"
#include "platform/testing/CallLog.h"
#include "recording_gl/RecordingGL.h"

namespace faults {
namespace {

class CountingBackend : public plat::testing::TestingBackend {
 public:
  using TestingBackend::TestingBackend;

  plat::HDC BeginPaint(plat::HWND window) override {
    ++paints_[window];
    return TestingBackend::BeginPaint(window);
  }
  bool SwapBuffers(plat::HDC dc) override {
    ++swaps_;
    return TestingBackend::SwapBuffers(dc);
  }

  [[nodiscard]] int Paints(plat::HWND window) const {
    const auto it = paints_.find(window);
    return it == paints_.end() ? 0 : it->second;
  }
  [[nodiscard]] int Swaps() const { return swaps_; }

 private:
  std::map<plat::HWND, int> paints_;
  int swaps_ = 0;
};

// The scenario in progress: the program bodies are plain functions, so they find it here.
CountingBackend* backend = nullptr;
std::optional<RunningState> running;

void TakeTheBooks(dif::TForm1& form, int angleWhenShown) {
  const plat::HWND view = form.GL1 != nullptr ? form.GL1->WindowHandle() : 0;
  const plat::testing::NativeWindow* viewWindow = backend->Window(view);
  running = RunningState{
      .windows = static_cast<int>(backend->LiveWindows().size()),
      .deviceContexts = backend->TakenDCs(),
      .contexts = backend->LiveContexts(),
      .palettes = backend->LivePalettes(),
      .timers = backend->LiveTimers(),
      .currentContext = backend->CurrentContext(),
      .viewPixelFormat = viewWindow != nullptr ? viewWindow->pixelFormat : 0,
      .viewPaints = backend->Paints(view),
      .swaps = backend->Swaps(),
      .angleWhenShown = angleWhenShown,
      .angleAtClose = dif::CubeAngle,
  };
}

// The steps of demo/main.cpp, with the form class as the parameter.
template <class Form>
void Program() {
  plat::Set8087CW(0x133F);
  plat::Application->Initialize();
  if constexpr (std::is_same_v<Form, dif::TForm1>) {
    plat::Application->CreateForm(dif::Form1);
  } else {
    Form* form = nullptr;
    plat::Application->CreateForm(form);
    dif::Form1 = form;
  }
  dif::TForm1& form = *dif::Form1;
  const int angle = dif::CubeAngle;
  backend->At(kCloseAt, [&form, angle] {
    TakeTheBooks(form, angle);
    backend->RequestClose(form.WindowHandle());
  });
  plat::Application->Run();
}

// Runs the program; `outcome` receives what was seen, unless it is null.
void Run(const Fault& fault, Outcome* outcome) {
  plat::testing::ResetGLState();
  plat::testing::CallLog::Instance().SetRecording(false);
  dif::Form1 = nullptr;
  dif::CubeAngle = 0;
  running.reset();

  auto owned = std::make_unique<CountingBackend>(fault.display);
  owned->Fail() = fault.failures;
  backend = owned.get();
  plat::InstallBackend(std::move(owned));
  plat::testing::Disarm();
  if (fault.refusePaletteBlock) plat::testing::FailNextAllocationOf(sizeof(plat::LogPalette));

  const int status = plat::RunApplication(fault.program);

  const bool refused = plat::testing::ArmedAllocationRefused();
  plat::testing::Disarm();
  if (outcome != nullptr) {
    outcome->exitStatus = status;
    outcome->messageBoxes = backend->MessageBoxes();
    outcome->running = running;
    outcome->paletteBlockRefused = refused;
    outcome->form1Cleared = dif::Form1 == nullptr;
    outcome->windowsLeft = static_cast<int>(backend->LiveWindows().size());
    outcome->deviceContextsLeft = backend->TakenDCs();
    outcome->contextsLeft = backend->LiveContexts();
    outcome->palettesLeft = backend->LivePalettes();
    outcome->timersLeft = backend->LiveTimers();
  }
  plat::InstallBackend(nullptr);
  backend = nullptr;
  dif::Form1 = nullptr;
  plat::testing::CallLog::Instance().SetRecording(true);
}

}  // namespace

void DemoProgram() { Program<dif::TForm1>(); }
void DemoProgramWithRaisingFormCreate() { Program<TRaisingCreateForm1>(); }
void DemoProgramWithRaisingPaint() { Program<TRaisingPaintForm1>(); }
void DemoProgramWithoutDescription() { Program<TUndescribedForm1>(); }

Outcome RunDemo(const Fault& fault) {
  Outcome outcome;
  Run(fault, &outcome);
  return outcome;
}

long HeapBlocksLeftBy(const Fault& fault) {
  const long before = plat::testing::LiveBlocks();
  Run(fault, nullptr);
  return plat::testing::LiveBlocks() - before;
}

}  // namespace faults
