// Uses the installed components without a window: a camera written as a description, and
// the package's OpenGL loader linked in (OpenGL 2.0's glCreateShader resolves through it).
#include "OGLLoader.h"
// After the loader, which must come before any other OpenGL header.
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
  const bool loaderLinked = glCreateShader != nullptr;
  return camera->ViewAngle() == 55.0F && loaderLinked ? 0 : 1;
}
