// A program as a user writes it from the getting-started page, for the Wayland checks of a
// form's first picture: a form built in code, 480 by 360, titled "Two views", with two views
// side by side (alLeft 160 wide on dark blue, alClient on dark red), each with its own camera
// and a static scene, a yellow square in the middle. The right view's frames take 150 ms, as a
// heavy scene's would, so that a form shown before its views are in place shows so for long
// enough to be seen.
#include <chrono>
#include <thread>

#include "OGLCam.h"
#include "OGLView.h"
#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/OpenGL.h"

class TTwoViewForm : public plat::TForm {
  PLAT_CLASS(TTwoViewForm, plat::TForm)

 public:
  explicit TTwoViewForm(plat::TComponent* owner) : TForm(owner) {
    SetCaption("Two views");
    SetBounds(100, 100, 480, 360);
    MakeView(plat::alLeft, plat::RGB(0, 0, 160), plat::TNotifyEvent::Bind<&TTwoViewForm::PaintSquare>(this))
        ->SetWidth(160);
    MakeView(plat::alClient, plat::RGB(160, 0, 0), plat::TNotifyEvent::Bind<&TTwoViewForm::PaintSquareSlowly>(this));
  }

 private:
  ogl::TOGLView* MakeView(plat::TAlign align, plat::TColor background, plat::TNotifyEvent paint) {
    auto* camera = new ogl::TOGLCamera(this);
    camera->Position()->Set(0.0F, 0.0F, 3.0F);
    auto* view = new ogl::TOGLView(this);
    view->SetParent(this);
    view->SetAlign(align);
    view->SetBackgroundColor(background);
    view->SetOnPaint(paint);
    view->SetCamera(camera);
    return view;
  }

  void PaintSquare(plat::TObject* /*sender*/) {
    glDisable(GL_LIGHTING);
    glColor3f(1.0F, 1.0F, 0.0F);
    glBegin(GL_QUADS);
    glVertex3f(-0.5F, -0.5F, 0.0F);
    glVertex3f(0.5F, -0.5F, 0.0F);
    glVertex3f(0.5F, 0.5F, 0.0F);
    glVertex3f(-0.5F, 0.5F, 0.0F);
    glEnd();
  }

  void PaintSquareSlowly(plat::TObject* sender) {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    PaintSquare(sender);
  }
};

PLAT_DEFINE_CLASS(TTwoViewForm)

int main() {
  return plat::RunApplication([] {
    TTwoViewForm* form = nullptr;
    plat::Application->CreateForm(form);
    plat::Application->Run();
  });
}
