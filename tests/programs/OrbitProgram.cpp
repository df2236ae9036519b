// A user's program as the README teaches it: a form built in code with one view that fills
// its client area (or, with --anchored, keeps 8 pixels from each edge), a camera, and a
// camera controller that turns the camera about the origin on a left drag. The scene does
// not change by itself: no timer, so only input and the window system make frames.
#include <memory>

#include "OGLCam.h"
#include "OGLCameraController.h"
#include "OGLView.h"
#include "ProgramOptions.h"
#include "RedrawRequests.h"
#include "UserScene.h"
#include "platform/Application.h"
#include "platform/Form.h"

class TOrbitForm : public plat::TForm {
  PLAT_CLASS(TOrbitForm, plat::TForm)

 public:
  explicit TOrbitForm(plat::TComponent* owner) : TForm(owner) {
    SetCaption("User orbit");
    SetBounds(100, 100, 640, 480);

    auto* camera = new ogl::TOGLCamera(this);
    camera->Position()->Set(2.4F, 1.8F, 3.2F);

    auto* view = new ogl::TOGLView(this);
    view->SetParent(this);
    if (userprograms::Options().anchored) {
      view->SetBounds(8, 8, ClientWidth() - 16, ClientHeight() - 16);
      view->SetAnchors(plat::kAnchorLeft | plat::kAnchorTop | plat::kAnchorRight | plat::kAnchorBottom);
    } else {
      view->SetAlign(plat::alClient);
    }
    view->SetTabStop(true);  // the controller's keys reach it once it has the focus
    view->SetBackgroundColor(userprograms::kFirstBackground);
    view->SetOnPaint(plat::TNotifyEvent::Bind<&TOrbitForm::ViewPaint>(this));
    view->SetCamera(camera);

    auto* controller = new ogl::TOGLCameraController(this);
    controller->SetView(view);
    controller->SetCamera(camera);

    redraws_ = std::make_unique<userprograms::RedrawRequests>(*this, std::vector<ogl::TOGLView*>{view},
                                                              userprograms::Options().redrawAfter);
  }

 private:
  void ViewPaint(plat::TObject* /*sender*/) { userprograms::DrawScene(); }

  std::unique_ptr<userprograms::RedrawRequests> redraws_;
};

PLAT_DEFINE_CLASS(TOrbitForm)

int main(int argc, char** argv) {
  if (!userprograms::ReadOptions(argc, argv, true)) return 2;
  return plat::RunApplication([] {
    TOrbitForm* form = nullptr;
    plat::Application->CreateForm(form);
    plat::Application->Run();
  });
}
