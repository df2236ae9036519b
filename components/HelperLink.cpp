// The scene helpers' link to their view, and their fixed-function matrices.
#include "HelperLink.h"

#include "OGLView.h"
#include "platform/OpenGL.h"

namespace ogl {

void MoveHelper(plat::TComponent& component, TSceneHelper& helper, TOGLView*& link, TOGLView* view) {
  if (link != nullptr) {
    link->RemoveSceneHelper(helper);
    component.RemoveFreeNotification(link);
    RedrawHelperView(link);
  }
  link = view;
  if (view != nullptr) {
    component.FreeNotification(view);
    view->AddSceneHelper(helper);
  }
}

void RedrawHelperView(TOGLView* view) {
  if (view != nullptr && view->HandleAllocated()) view->Redraw();
}

void PushFrameMatrices(const THelperFrame& frame) {
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadMatrixf(frame.projection.data());
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadMatrixf(frame.view.data());
}

void PopFrameMatrices() {
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
}

}  // namespace ogl
