// A user's program with two views side by side on one camera, built in code as the README
// teaches: the left view aligned alLeft, the right one alClient, each given the camera with
// SetCamera, and a camera controller on each, so that a drag in either view turns the one
// camera that both show. No timer: only input and the window system make frames.
#include <memory>

#include "OGLCam.h"
#include "OGLCameraController.h"
#include "OGLView.h"
#include "ProgramOptions.h"
#include "RedrawRequests.h"
#include "UserScene.h"
#include "platform/Application.h"
#include "platform/Form.h"

class TSplitForm : public plat::TForm {
  PLAT_CLASS(TSplitForm, plat::TForm)

 public:
  explicit TSplitForm(plat::TComponent* owner) : TForm(owner) {
    SetCaption("User split");
    SetBounds(100, 100, 640, 480);

    auto* camera = new ogl::TOGLCamera(this);
    camera->Position()->Set(2.4F, 1.8F, 3.2F);

    ogl::TOGLView* left = AddView(camera, plat::alLeft, userprograms::kFirstBackground);
    left->SetWidth(320);
    ogl::TOGLView* right = AddView(camera, plat::alClient, userprograms::kSecondBackground);
    // Each view was given the camera the plain way, with SetCamera; both follow it, so that a
    // turn through either view's controller repaints the other too.
    left->SetFollowCamera(true);
    right->SetFollowCamera(true);

    redraws_ = std::make_unique<userprograms::RedrawRequests>(*this, std::vector<ogl::TOGLView*>{left, right},
                                                              userprograms::Options().redrawAfter);
  }

 private:
  ogl::TOGLView* AddView(ogl::TOGLCamera* camera, plat::TAlign align, plat::TColor background) {
    auto* view = new ogl::TOGLView(this);
    view->SetParent(this);
    view->SetAlign(align);
    view->SetTabStop(true);
    view->SetBackgroundColor(background);
    view->SetOnPaint(plat::TNotifyEvent::Bind<&TSplitForm::ViewPaint>(this));
    view->SetCamera(camera);
    auto* controller = new ogl::TOGLCameraController(this);
    controller->SetView(view);
    controller->SetCamera(camera);
    return view;
  }

  void ViewPaint(plat::TObject* /*sender*/) { userprograms::DrawScene(); }

  std::unique_ptr<userprograms::RedrawRequests> redraws_;
};

PLAT_DEFINE_CLASS(TSplitForm)

int main(int argc, char** argv) {
  if (!userprograms::ReadOptions(argc, argv, false)) return 2;
  return plat::RunApplication([] {
    TSplitForm* form = nullptr;
    plat::Application->CreateForm(form);
    plat::Application->Run();
  });
}
