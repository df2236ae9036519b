// Uses the installed components without a window: a camera written as a description.
#include <cstdio>

#include "OGLCam.h"
#include "platform/Description.h"

int main() {
  plat::TComponent root(nullptr);
  root.SetName("Root");
  auto* camera = new ogl::TOGLCamera(&root);
  camera->SetName("Camera1");
  camera->SetViewAngle(55.0F);
  std::fputs(plat::WriteDescription(root).c_str(), stdout);
  return camera->ViewAngle() == 55.0F ? 0 : 1;
}
