// The demo window's handlers and its scene.
#include "Dif.h"

#include "platform/OpenGL.h"

namespace dif {

TForm1* Form1 = nullptr;
int CubeAngle = 0;

namespace {

struct Face {
  float normal[3];
  float vertices[4][3];
};

// Seen from outside, every face runs counter-clockwise, so all of them face front.
constexpr Face kCube[6] = {
    {{0, 0, 1}, {{10, 10, 10}, {-10, 10, 10}, {-10, -10, 10}, {10, -10, 10}}},
    {{0, 0, -1}, {{10, 10, -10}, {10, -10, -10}, {-10, -10, -10}, {-10, 10, -10}}},
    {{-1, 0, 0}, {{-10, 10, 10}, {-10, 10, -10}, {-10, -10, -10}, {-10, -10, 10}}},
    {{1, 0, 0}, {{10, 10, 10}, {10, -10, 10}, {10, -10, -10}, {10, 10, -10}}},
    {{0, 1, 0}, {{-10, 10, -10}, {-10, 10, 10}, {10, 10, 10}, {10, 10, -10}}},
    {{0, -1, 0}, {{-10, -10, -10}, {10, -10, -10}, {10, -10, 10}, {-10, -10, 10}}},
};

}  // namespace

// Built from Dif.form, the description compiled into the program: without it the program
// stops with "Resource TFORM1 not found".
PLAT_DEFINE_CLASS(TForm1, plat::kReadFromDescription, PLAT_FIELD(GL1), PLAT_FIELD(Camera1), PLAT_FIELD(Timer1),
                  PLAT_HANDLER(GL1Paint), PLAT_HANDLER(Timer1Timer), PLAT_HANDLER(FormCreate))

void TForm1::GL1Paint(plat::TObject* /*sender*/) {
  SetupLight();
  glRotatef(static_cast<float>(CubeAngle), 0, 1, 0);
  DrawCube();
}

void TForm1::Timer1Timer(plat::TObject* /*sender*/) {
  ++CubeAngle;
  if (CubeAngle == 360) CubeAngle = 0;
  GL1->Redraw();
}

void TForm1::FormCreate(plat::TObject* /*sender*/) { CubeAngle = 45; }

void SetupLight() {
  glEnable(GL_LIGHTING);
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, LightAmbient);
  glLightfv(GL_LIGHT0, GL_AMBIENT, LightAmbient);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, LightDiffuse);
  glLightfv(GL_LIGHT0, GL_POSITION, LightPosition);
  glEnable(GL_LIGHT0);
  glEnable(GL_COLOR_MATERIAL);
  glBegin(GL_LINES);
  glVertex3f(0, 0, 0);
  glVertex4fv(LightPosition);
  glEnd();
}

void DrawCube() {
  glColor3f(0.9F, 0.6F, 0.0F);
  for (const Face& face : kCube) {
    glBegin(GL_POLYGON);
    glNormal3f(face.normal[0], face.normal[1], face.normal[2]);
    for (const auto& v : face.vertices) glVertex3f(v[0], v[1], v[2]);
    glEnd();
  }
}

}  // namespace dif
