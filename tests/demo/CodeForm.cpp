// A form built in code as the README teaches, with no description: 400 by 300 at (100, 100),
// an alClient view with a camera and a static scene. The resolution tests start it at several
// screen resolutions; it runs until its window is closed. Its first frame prints the form's
// bounds and the view's client size as the class library holds them (read back from the
// window system), for the checks that cannot ask the window system themselves (Wine's).
#include <cstdio>

#include "OGLCam.h"
#include "OGLView.h"
#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/OpenGL.h"

class TCodeForm : public plat::TForm {
  PLAT_CLASS(TCodeForm, plat::TForm)

 public:
  explicit TCodeForm(plat::TComponent* owner) : TForm(owner) {
    SetCaption("Code form");
    SetBounds(100, 100, 400, 300);
    auto* camera = new ogl::TOGLCamera(this);
    auto* view = new ogl::TOGLView(this);
    view->SetParent(this);
    view->SetAlign(plat::alClient);
    view->SetBackgroundColor(plat::RGB(0, 0, 64));
    view->SetOnPaint(plat::TNotifyEvent::Bind<&TCodeForm::ViewPaint>(this));
    view->SetCamera(camera);
    view_ = view;
  }

  void ViewPaint(plat::TObject* /*sender*/) {
    if (!reported_) {
      reported_ = true;
      std::printf("form %d %d %d %d view %d %d\n", Left(), Top(), Width(), Height(), view_->ClientWidth(),
                  view_->ClientHeight());
      std::fflush(stdout);
    }
    glBegin(GL_TRIANGLES);
    glColor3f(1.0F, 0.5F, 0.0F);
    glVertex3f(-0.5F, -0.3F, 0.0F);
    glVertex3f(0.5F, -0.3F, 0.0F);
    glVertex3f(0.0F, 0.6F, 0.0F);
    glEnd();
  }

 private:
  ogl::TOGLView* view_ = nullptr;
  bool reported_ = false;
};

PLAT_DEFINE_CLASS(TCodeForm)

int main() {
  return plat::RunApplication([] {
    TCodeForm* form = nullptr;
    plat::Application->CreateForm(form);
    plat::Application->Run();
  });
}
