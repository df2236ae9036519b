// The controller probe: a window with an OpenGL view, its camera and a camera controller, all
// from a description that binds no input handler, the view drawing four small cubes of pure
// colours at known points, unlit. Each frame prints the camera it was drawn with, one line:
// "Paint X Y Z RX RY RZ" (position, then rotation in degrees). The drag check
// (ControllerDrag_test.cpp) drives it with XTest and reads the picture back. With
// OGL_PROBE_GIZMO set, an orientation gizmo sits in the view's bottom-left corner, the
// controller glides, and the probe first prints "Gizmo SIDE" (the gizmo's side in pixels).
#include <cstdio>
#include <cstdlib>

#include "OGLCam.h"
#include "OGLCameraController.h"
#include "OGLGizmo.h"
#include "OGLView.h"
#include "platform/Application.h"
#include "platform/Description.h"
#include "platform/Form.h"
#include "platform/OpenGL.h"

namespace {

// A cube of `side` about `centre`, in one colour, six quads.
void DrawCube(const float (&centre)[3], float side, unsigned char red, unsigned char green, unsigned char blue) {
  static constexpr int kFaces[6][4][3] = {
      {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}, {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}},
      {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}, {{0, 1, 0}, {0, 1, 1}, {1, 1, 1}, {1, 1, 0}},
      {{0, 0, 0}, {0, 0, 1}, {0, 1, 1}, {0, 1, 0}}, {{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 0, 1}},
  };
  glColor3ub(red, green, blue);
  glBegin(GL_QUADS);
  for (const auto& face : kFaces) {
    for (const auto& corner : face) {
      glVertex3f(centre[0] + (static_cast<float>(corner[0]) - 0.5F) * side,
                 centre[1] + (static_cast<float>(corner[1]) - 0.5F) * side,
                 centre[2] + (static_cast<float>(corner[2]) - 0.5F) * side);
    }
  }
  glEnd();
}

class TControllerProbeForm : public plat::TForm {
  PLAT_CLASS(TControllerProbeForm, plat::TForm)

 public:
  explicit TControllerProbeForm(plat::TComponent* owner) : TForm(owner) {}

  ogl::TOGLCameraController* Controller = nullptr;
  ogl::TOGLView* View = nullptr;
  ogl::TOGLCamera* Camera1 = nullptr;

  // The markers of ControllerDrag_test.cpp: red, green, blue and yellow, side 0.2.
  void ViewPaint(plat::TObject* /*sender*/) {
    DrawCube({1.0F, 0.0F, 0.0F}, 0.2F, 255, 0, 0);
    DrawCube({0.0F, 1.0F, 0.0F}, 0.2F, 0, 255, 0);
    DrawCube({0.0F, 0.0F, 1.0F}, 0.2F, 0, 0, 255);
    DrawCube({-1.0F, -1.0F, 0.0F}, 0.2F, 255, 255, 0);
    const ogl::TOGLVector& p = *Camera1->Position();
    const ogl::TOGLVector& r = *Camera1->Rotation();
    std::printf("Paint %.6f %.6f %.6f %.6f %.6f %.6f\n", p.X(), p.Y(), p.Z(), r.X(), r.Y(), r.Z());
    std::fflush(stdout);
  }
};

const plat::ClassInfo& TControllerProbeForm::StaticClass() {
  // The fields name the description's classes to its reader, the controller's too.
  static constexpr plat::FieldInfo kFields[] = {
      plat::ComponentField<&TControllerProbeForm::Controller>("Controller"),
      plat::ComponentField<&TControllerProbeForm::View>("View"),
      plat::ComponentField<&TControllerProbeForm::Camera1>("Camera1"),
  };
  static constexpr plat::HandlerInfo kHandlers[] = {plat::Handler<&TControllerProbeForm::ViewPaint>("ViewPaint")};
  static const plat::ClassInfo info =
      plat::DescribeClass<TControllerProbeForm>("TControllerProbeForm", {}, kFields, kHandlers);
  return info;
}

// The controller comes first, so that its View and Camera are resolved before the view's
// Camera; the camera looks at the controller's target (the origin) from 6 along +Z (its
// Position.Y is 0.2 unless set).
const plat::DescriptionRegistration kProbeDescription{"TCONTROLLERPROBEFORM",
                                                      R"(object ControllerProbeForm: TControllerProbeForm
  Left = 100
  Top = 80
  Width = 320
  Height = 240
  Caption = 'ControllerProbe'
  object Controller: TOGLCameraController
    View = View
    Camera = Camera1
  end
  object View: TOGLView
    Left = 8
    Top = 8
    Width = 240
    Height = 180
    BackgroundColor = $00000000
    Camera = Camera1
    OnPaint = ViewPaint
    TabStop = True
  end
  object Camera1: TOGLCamera
    Position.Y = 0.0
    Position.Z = 6.0
    ViewAngle = 45.0
  end
end
)"};

TControllerProbeForm* ProbeForm = nullptr;

void AddGizmo(TControllerProbeForm& form) {
  auto* gizmo = new ogl::TOGLGizmo(&form);
  gizmo->SetView(form.View);
  gizmo->SetController(form.Controller);
  form.Controller->SetDamping(0.1F);
  std::printf("Gizmo %d\n", static_cast<int>(gizmo->LayoutInView().side));
  std::fflush(stdout);
}

}  // namespace

int main() {
  return plat::RunApplication([] {
    plat::Application->CreateForm(ProbeForm);
    if (std::getenv("OGL_PROBE_GIZMO") != nullptr) AddGizmo(*ProbeForm);
    plat::Application->Run();
  });
}
