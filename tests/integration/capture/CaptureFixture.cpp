// The capture tests' form and loop.
#include "CaptureFixture.h"

#include <chrono>

#include "platform/Application.h"
#include "platform/Backend.h"
#include "platform/headless/HeadlessBackend.h"

namespace plat::x11 {
// Builds a form with a view and camera on the X11 or headless backend, as the test parameter says,
// and pumps messages until the view has painted. The view's paint event reaches Paint, which
// counts it and runs the test's scene; ShowAndPaint watches that count.
std::unique_ptr<Backend> Open();
}

namespace capturetest {
namespace {

class Heartbeat : public plat::TimerSink {
 public:
  void Tick() override {}
};

}  // namespace

CaptureTest::CaptureTest() {
  plat::InstallBackend(GetParam() == "x11" ? plat::x11::Open() : std::make_unique<plat::headless::HeadlessBackend>());
  application = new plat::TApplication();
  form = new plat::TForm(application);
  form->SetBounds(100, 100, 320, 280);
  view = new ogl::TOGLView(form);
  view->SetBounds(8, 8, 297, 249);
  view->SetParent(form);
  camera = new ogl::TOGLCamera(form);
  // The demo's camera.
  camera->Position()->PutY(20.0F);
  camera->Position()->PutZ(60.0F);
  camera->Rotation()->PutX(15.0F);
  view->SetCamera(camera);
  view->SetBackgroundColor(plat::clGreen);
  view->SetOnPaint(plat::TNotifyEvent::Bind<&CaptureTest::Paint>(this));
}

CaptureTest::~CaptureTest() {
  // The application is freed while its backend is still installed, the reverse of the
  // constructor's order.
  plat::Free(application);
  plat::InstallBackend(nullptr);
}

void CaptureTest::Paint(plat::TObject* /*sender*/) {
  ++paints;
  if (scene) scene();
}

bool CaptureTest::ShowAndPaint() {
  form->Show();
  Heartbeat heartbeat;
  plat::Backend& backend = plat::CurrentBackend();
  // The 10 ms ticks give the loop messages to return for, so the deadline is checked even when
  // nothing paints.
  const plat::TimerId timer = backend.SetTimer(heartbeat, 10);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (paints == 0 && std::chrono::steady_clock::now() < deadline) backend.ProcessNextMessage();
  backend.KillTimer(timer);
  return paints > 0;
}

}  // namespace capturetest
