// view_fault_check: the demo's window on the real X11 backend and Mesa, through two faults
// of the view's native window while the cube turns:
//   - the view is resized to a height of 0 and back: the ticks go on, a frame rendered at
//     that height (its aspect ratio is infinite) raises no floating-point trap, and the scene
//     shows again afterwards. The traps of invalid operation, division by zero and overflow
//     are unmasked before start-up, as the run-time's own default leaves them, so that only
//     the start-up's masking stands between such a frame and a SIGFPE. The window system
//     sends no paint for an empty window, so the check renders those frames itself;
//   - the view's native window is destroyed and re-created (RecreateWnd): a new window,
//     device context and rendering context, the old ones released, and the animation goes
//     on in the new window.
// Prints what it measured at each step; exit status 0 when every check held.
#include <fenv.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "Dif.h"
#include "ObservedBackend.h"
#include "WindowPicture.h"
#include "platform/Application.h"
#include "platform/Fpu.h"

namespace reliability {
namespace {

constexpr int kStepLength = 10;   // frames, or ticks at zero height
constexpr int kStepSeconds = 20;  // generous: Mesa's software renderer under the sanitizers is slow
constexpr unsigned kWholeRunSeconds = 120;

ObservedBackend* backend = nullptr;

// The demo program's body, as in demo/main.cpp.
void DemoProgram() {
  plat::Set8087CW(0x133F);
  plat::Application->Initialize();
  plat::Application->CreateForm(dif::Form1);
  plat::Application->Run();
}

// One step after another, each waiting for its frames; any failed check ends the run.
class Scenario {
 public:
  Scenario() : display_(XOpenDisplay(nullptr)) {}
  ~Scenario() {
    if (display_ != nullptr) XCloseDisplay(display_);
  }
  Scenario(const Scenario&) = delete;
  Scenario& operator=(const Scenario&) = delete;

  void Step();
  [[nodiscard]] bool Failed() const { return failed_; }

 private:
  enum class Stage { FirstFrames, ZeroHeight, HeightBack, Recreated, Closing };

  ogl::TOGLView& View() const { return *dif::Form1->GL1; }
  [[nodiscard]] int Frames() const { return backend->SwapsOn(View().DeviceContext()) - framesAtStart_; }
  [[nodiscard]] int Ticks() const { return (dif::CubeAngle - angleAtStart_ + 360) % 360; }
  // At zero height the ticks count: the window system paints no empty window.
  [[nodiscard]] bool StageDone() const { return (stage_ == Stage::ZeroHeight ? Ticks() : Frames()) >= kStepLength; }
  void Begin(Stage stage);
  void Check(bool condition, const std::string& what);
  std::optional<WindowPicture> Picture() const;
  void ReportPicture(const char* when, const std::optional<WindowPicture>& picture) const;
  void StartZeroHeight();
  void StartHeightBack();
  void StartRecreation();
  void Finish();

  Display* display_;
  Stage stage_ = Stage::FirstFrames;
  int framesAtStart_ = 0;
  int angleAtStart_ = 0;
  long stageStarted_ = 0;
  bool started_ = false;
  bool failed_ = false;
  std::optional<WindowPicture> beforeRecreation_;
  int angleAtRecreation_ = 0;
};

long Seconds() {
  return static_cast<long>(
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now().time_since_epoch()).count());
}

void Scenario::Begin(Stage stage) {
  stage_ = stage;
  framesAtStart_ = backend->SwapsOn(View().DeviceContext());
  angleAtStart_ = dif::CubeAngle;
  stageStarted_ = Seconds();
}

void Scenario::Check(bool condition, const std::string& what) {
  if (condition) return;
  std::printf("FAILED: %s\n", what.c_str());
  failed_ = true;
}

std::optional<WindowPicture> Scenario::Picture() const {
  if (display_ == nullptr) return std::nullopt;
  XSync(display_, False);
  return ReadWindowPicture(display_, View().WindowHandle());
}

void Scenario::ReportPicture(const char* when, const std::optional<WindowPicture>& picture) const {
  if (!picture) {
    std::printf("%s: the view's window could not be read\n", when);
    return;
  }
  std::printf("%s: view %dx%d shows %d background and %d cube pixels\n", when, picture->width, picture->height,
              picture->background, picture->cube);
}

void Scenario::Step() {
  if (stage_ == Stage::Closing || dif::Form1 == nullptr) return;
  if (!started_) {
    started_ = true;
    Begin(Stage::FirstFrames);
  }
  if (Seconds() - stageStarted_ > kStepSeconds) {
    Check(false,
          "no " + std::to_string(kStepLength) + " frames or ticks within " + std::to_string(kStepSeconds) + " s");
    Finish();
    return;
  }
  if (!StageDone()) return;
  switch (stage_) {
    case Stage::FirstFrames:
      StartZeroHeight();
      break;
    case Stage::ZeroHeight:
      StartHeightBack();
      break;
    case Stage::HeightBack:
      StartRecreation();
      break;
    case Stage::Recreated:
      Finish();
      break;
    case Stage::Closing:
      break;
  }
}

void Scenario::StartZeroHeight() {
  const auto picture = Picture();
  ReportPicture("first frames", picture);
  Check(picture && picture->ShowsTheScene(), "the first frames show the scene");
  View().SetHeight(0);
  Check(View().ClientHeight() == 0, "the view's client height is 0");
  Begin(Stage::ZeroHeight);
  std::printf("zero height: client %dx%d\n", View().ClientWidth(), View().ClientHeight());
}

void Scenario::StartHeightBack() {
  std::printf("zero height: %d ticks, %d frames painted by the loop\n", Ticks(), Frames());
  const int before = backend->Swaps();
  constexpr int kRendered = 3;
  for (int i = 0; i < kRendered; ++i) View().Render();
  std::printf("zero height: %d frames rendered at client height %d, no floating-point trap\n",
              backend->Swaps() - before, View().ClientHeight());
  Check(backend->Swaps() - before == kRendered, "frames render at zero height");
  View().SetHeight(249);
  Begin(Stage::HeightBack);
}

void Scenario::StartRecreation() {
  beforeRecreation_ = Picture();
  ReportPicture("height back", beforeRecreation_);
  Check(beforeRecreation_ && beforeRecreation_->ShowsTheScene(), "the frames resume after the zero height");
  const plat::HWND window = View().WindowHandle();
  const plat::HDC dc = View().DeviceContext();
  const int made = backend->ContextsCreated();
  const int deleted = backend->ContextsDeleted();
  angleAtRecreation_ = dif::CubeAngle;
  View().RecreateWnd();
  std::printf(
      "re-created: window 0x%lx -> 0x%lx, device context %lu -> %lu, contexts made %d -> %d, deleted %d -> %d\n",
      static_cast<unsigned long>(window), static_cast<unsigned long>(View().WindowHandle()),
      static_cast<unsigned long>(dc), static_cast<unsigned long>(View().DeviceContext()), made,
      backend->ContextsCreated(), deleted, backend->ContextsDeleted());
  Check(View().WindowHandle() != 0 && View().WindowHandle() != window, "a new native window");
  Check(View().DeviceContext() != 0 && View().DeviceContext() != dc, "a new device context");
  Check(View().HasRenderContext(), "a rendering context for the new window");
  Check(backend->ContextsCreated() == made + 1, "one new rendering context");
  Check(backend->ContextsDeleted() == deleted + 1, "the old rendering context deleted");
  Begin(Stage::Recreated);
}

void Scenario::Finish() {
  if (stage_ == Stage::Recreated) {
    const auto picture = Picture();
    ReportPicture("after re-creation", picture);
    Check(picture && picture->ShowsTheScene(), "the new window shows the scene");
    Check(picture && beforeRecreation_ && picture->pixels != beforeRecreation_->pixels, "the cube has turned");
    std::printf("after re-creation: %d frames on the new window, angle %d -> %d\n",
                backend->SwapsOn(View().DeviceContext()), angleAtRecreation_, dif::CubeAngle);
    Check(dif::CubeAngle != angleAtRecreation_, "the animation goes on");
  }
  stage_ = Stage::Closing;
  dif::Form1->Close();
}

}  // namespace
}  // namespace reliability

int main() {
  using reliability::backend;
  // Line by line, so that what was measured shows even when a signal ends the program.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  alarm(reliability::kWholeRunSeconds);
  feenableexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
  std::unique_ptr<reliability::ObservedBackend> observed;
  try {
    observed = std::make_unique<reliability::ObservedBackend>(plat::CreateSystemBackend());
  } catch (const std::exception& error) {
    std::printf("FAILED: %s\n", error.what());
    return 1;
  }
  backend = observed.get();
  reliability::Scenario scenario;
  backend->SetAfterMessage([&scenario] { scenario.Step(); });
  plat::InstallBackend(std::move(observed));

  const int status = plat::RunApplication(&reliability::DemoProgram);

  std::printf(
      "closed: exit status %d, rendering contexts made %d and deleted %d, device contexts taken %d and released %d\n",
      status, backend->ContextsCreated(), backend->ContextsDeleted(), backend->DeviceContextsTaken(),
      backend->DeviceContextsReleased());
  bool passed = !scenario.Failed() && status == 0 && backend->MessageBoxes() == 0;
  passed = passed && backend->ContextsCreated() == 2 && backend->ContextsDeleted() == 2;
  passed = passed && backend->DeviceContextsTaken() == backend->DeviceContextsReleased();
  plat::InstallBackend(nullptr);
  std::printf("view_fault_check: %s\n", passed ? "passed" : "FAILED");
  return passed ? 0 : 1;
}
