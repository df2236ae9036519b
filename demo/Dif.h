// The main window of the rotating-cube demo: an OpenGL view, its camera and a 10 ms timer
// that turns a lit orange cube by one degree per tick.
#pragma once

#include "OGLCam.h"
#include "OGLView.h"
#include "platform/Form.h"
#include "platform/Timer.h"

namespace dif {

class TForm1 : public plat::TForm {
  PLAT_CLASS(TForm1, plat::TForm)

 public:
  explicit TForm1(plat::TComponent* owner) : TForm(owner) {}

  ogl::TOGLView* GL1 = nullptr;
  ogl::TOGLCamera* Camera1 = nullptr;
  plat::TTimer* Timer1 = nullptr;

  void GL1Paint(plat::TObject* sender);
  void Timer1Timer(plat::TObject* sender);
  void FormCreate(plat::TObject* sender);
};

extern TForm1* Form1;

// The cube's rotation about the Y axis, in whole degrees: 0 to 359 after every tick.
extern int CubeAngle;

inline constexpr float LightAmbient[4] = {0.5F, 0.5F, 0.5F, 1.0F};
inline constexpr float LightDiffuse[4] = {0.8F, 0.8F, 0.8F, 1.0F};
inline constexpr float LightPosition[4] = {30.0F, 30.0F, 0.0F, 1.0F};

// Light 0 and the segment from the origin to it, drawn inside the view's frame.
void SetupLight();
// The six faces of the cube, each one polygon with its normal.
void DrawCube();

}  // namespace dif
