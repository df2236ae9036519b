// The orbit example's window: the components made and joined in the constructor, and the
// cube that the view's paint handler draws.
#include "OrbitForm.h"

#include "OGLCam.h"
#include "OGLCameraController.h"
#include "OGLView.h"
#include "platform/OpenGL.h"

namespace {

struct Face {
  float normal[3];
  float colour[3];
};

// Front (+Z, towards the camera at first) red, back cyan, right (+X) green, left magenta,
// top blue, bottom yellow: where the camera stands shows in the colours.
constexpr Face kFaces[] = {
    {{0, 0, 1}, {0.9F, 0.2F, 0.2F}},  {{0, 0, -1}, {0.2F, 0.9F, 0.9F}}, {{1, 0, 0}, {0.2F, 0.9F, 0.2F}},
    {{-1, 0, 0}, {0.9F, 0.2F, 0.9F}}, {{0, 1, 0}, {0.2F, 0.2F, 0.9F}},  {{0, -1, 0}, {0.9F, 0.9F, 0.2F}},
};
constexpr float kHalfSide = 0.4F;

// The face's square, counter-clockwise seen from outside: u is the normal's axes turned by
// one place, so u, v = normal x u and the normal are a right-handed frame.
void DrawFace(const Face& face) {
  const float* n = face.normal;
  const float u[3] = {n[2], n[0], n[1]};
  const float v[3] = {n[1] * u[2] - n[2] * u[1], n[2] * u[0] - n[0] * u[2], n[0] * u[1] - n[1] * u[0]};
  constexpr float kCorners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  glColor3fv(face.colour);
  glNormal3fv(n);
  for (const auto& corner : kCorners) {
    glVertex3f(kHalfSide * (n[0] + corner[0] * u[0] + corner[1] * v[0]),
               kHalfSide * (n[1] + corner[0] * u[1] + corner[1] * v[1]),
               kHalfSide * (n[2] + corner[0] * u[2] + corner[1] * v[2]));
  }
}

}  // namespace

TOrbitForm::TOrbitForm(plat::TComponent* owner) : TForm(owner) {
  SetCaption("Orbit");
  SetBounds(100, 100, 480, 360);

  auto* view = view_ = new ogl::TOGLView(this);
  view->SetParent(this);  // first: the camera's change reports below ask for the view's window
  view->SetAlign(plat::alClient);
  view->SetTabStop(true);  // the form gives it the focus when shown, so the keys reach the controller
  view->SetBackgroundColor(plat::RGB(24, 24, 40));
  view->SetOnPaint(plat::TNotifyEvent::Bind<&TOrbitForm::ViewPaint>(this));

  auto* camera = new ogl::TOGLCamera(this);  // at (0, 0.2, 2), looking down -Z
  view->SetCamera(camera);

  auto* controller = controller_ = new ogl::TOGLCameraController(this);
  controller->SetView(view);
  controller->SetCamera(camera);  // turns the camera, where it stands, to the target: the origin
  controller->SetMinDistance(1.0F);
  controller->SetMaxDistance(10.0F);
}

// The view's lights are on; the faces' colours become their material.
void TOrbitForm::ViewPaint(plat::TObject* /*sender*/) {
  glPushAttrib(GL_ENABLE_BIT);
  glEnable(GL_COLOR_MATERIAL);
  glBegin(GL_QUADS);
  for (const Face& face : kFaces) DrawFace(face);
  glEnd();
  glPopAttrib();
}

PLAT_DEFINE_CLASS(TOrbitForm)
