// The shared-camera probe: a form built in code with two views side by side on one camera,
// the right one bound to it last (the camera's one listener), and a camera controller on the
// left one; neither view follows the camera. Each frame prints the view and the camera's yaw
// it was drawn with: "Paint Left 12.500000". SharedCameraDrag_test.cpp drags over the left
// view with XTest and reads both pictures back.
#include <cstdio>

#include "OGLCam.h"
#include "OGLCameraController.h"
#include "OGLView.h"
#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/OpenGL.h"

class TSharedCameraProbe : public plat::TForm {
  PLAT_CLASS(TSharedCameraProbe, plat::TForm)

 public:
  explicit TSharedCameraProbe(plat::TComponent* owner)
      : TForm(owner),
        camera_(new ogl::TOGLCamera(this)),
        left_(NewView(plat::alLeft)),
        right_(NewView(plat::alClient)) {
    SetCaption("SharedCameraProbe");
    SetBounds(100, 80, 480, 240);
    left_->SetWidth(240);
    left_->SetCamera(camera_);
    right_->SetCamera(camera_);
    auto* controller = new ogl::TOGLCameraController(this);
    controller->SetView(left_);
    controller->SetCamera(camera_);
  }

  // A red quad across the middle of the scene, off the centre so that a turn moves it.
  void ViewPaint(plat::TObject* sender) {
    glColor3ub(255, 0, 0);
    glBegin(GL_QUADS);
    glVertex3f(0.1F, -0.3F, 0.0F);
    glVertex3f(0.5F, -0.3F, 0.0F);
    glVertex3f(0.5F, 0.3F, 0.0F);
    glVertex3f(0.1F, 0.3F, 0.0F);
    glEnd();
    std::printf("Paint %s %.6f\n", sender == left_ ? "Left" : "Right", camera_->Rotation()->Y());
    std::fflush(stdout);
  }

 private:
  ogl::TOGLView* NewView(plat::TAlign align) {
    auto* view = new ogl::TOGLView(this);
    view->SetParent(this);
    view->SetAlign(align);
    view->SetBackgroundColor(plat::RGB(0, 0, 64));
    view->SetOnPaint(plat::TNotifyEvent::Bind<&TSharedCameraProbe::ViewPaint>(this));
    return view;
  }

  ogl::TOGLCamera* camera_;
  ogl::TOGLView* left_;
  ogl::TOGLView* right_;
};

PLAT_DEFINE_CLASS(TSharedCameraProbe)

int main() {
  return plat::RunApplication([] {
    TSharedCameraProbe* form = nullptr;
    plat::Application->CreateForm(form);
    plat::Application->Run();
  });
}
