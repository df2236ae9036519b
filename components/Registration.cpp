// Every component class in the class registry: the one place that knows them all, so that no
// component has to include another only to register it.
#include "Registration.h"

#include "OGLCam.h"
#include "OGLCameraController.h"
#include "OGLClass.h"
#include "OGLGizmo.h"
#include "OGLGrid.h"
#if OGL_TEXT_LABELS
#include "OGLLabel.h"
#endif
#include "OGLSelectionOutline.h"
#include "OGLView.h"
#include "platform/Description.h"

namespace ogl {

void RegisterComponentClasses() {
  plat::RegisterClass(TOGLView::StaticClass());
  plat::RegisterClass(TOGLCamera::StaticClass());
  plat::RegisterClass(TOGLCameraController::StaticClass());
  plat::RegisterClass(TOGLGrid::StaticClass());
  plat::RegisterClass(TOGLGizmo::StaticClass());
#if OGL_TEXT_LABELS
  plat::RegisterClass(TOGLLabel::StaticClass());
#endif
  plat::RegisterClass(TOGLSelectionOutline::StaticClass());
  plat::RegisterClass(TOGLVector::StaticClass());
  plat::RegisterClass(TOGLPosition::StaticClass());
  plat::RegisterClass(TOGLRotation::StaticClass());
  plat::RegisterClass(TOGLColor::StaticClass());
  plat::RegisterClass(TOGLCoordinates::StaticClass());
  plat::RegisterClass(TOGLFog::StaticClass());
}

}  // namespace ogl
