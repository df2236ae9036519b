// The context checks' fixture: backend, application, form, views and the loop pump.
#include "ContextFixture.h"

#include "platform/Application.h"
#include "platform/Backend.h"

namespace contextcheck {
namespace {

// Keeps the loop returning while a test waits for something.
class Heartbeat : public plat::TimerSink {
 public:
  void Tick() override {}
};

}  // namespace

ContextTest::ContextTest() {
  plat::InstallBackend(plat::CreateSystemBackend());
  auto* application = new plat::TApplication();
  form_ = new plat::TForm(application);
  form_->SetBounds(100, 100, 440, 260);
  form_->SetCaption("ContextCheck");
}

ContextTest::~ContextTest() {
  plat::Free(plat::Application);
  plat::InstallBackend(nullptr);
}

ogl::TOGLView* ContextTest::NewView(int x, int width, int height, const std::function<void(ogl::TOGLView&)>& prepare) {
  auto* view = new ogl::TOGLView(form_);
  view->SetBounds(x, 0, width, height);
  prepare(*view);
  view->SetParent(form_);
  // Last: binding a camera asks for a frame, and so for the window with its context.
  view->SetCamera(new ogl::TOGLCamera(form_));
  return view;
}

bool ContextTest::RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  form_->Show();
  Heartbeat heartbeat;
  plat::Backend& backend = plat::CurrentBackend();
  const plat::TimerId timer = backend.SetTimer(heartbeat, 20);
  const auto end = std::chrono::steady_clock::now() + limit;
  bool held = done();
  while (!held && std::chrono::steady_clock::now() < end) {
    backend.ProcessNextMessage();
    held = done();
  }
  backend.KillTimer(timer);
  return held;
}

}  // namespace contextcheck
