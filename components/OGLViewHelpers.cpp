// TOGLView and its scene helpers: the list in drawing order, their part of each frame after
// OnPaint, a helper's move between views, and the end of the context, of which each helper
// hears before its objects go.
#include <algorithm>

#include "OGLView.h"

namespace ogl {

// Kept sorted by place; a helper joins after those of its own place.
void TOGLView::AddSceneHelper(TSceneHelper& helper) {
  if (std::find(sceneHelpers_.begin(), sceneHelpers_.end(), &helper) != sceneHelpers_.end()) return;
  const auto later = std::find_if(sceneHelpers_.begin(), sceneHelpers_.end(),
                                  [&helper](const TSceneHelper* h) { return h->Place() > helper.Place(); });
  sceneHelpers_.insert(later, &helper);
}

void TOGLView::RemoveSceneHelper(TSceneHelper& helper) { std::erase(sceneHelpers_, &helper); }

// Runs only in frames with a camera, so the matrices are the camera's.
void TOGLView::DrawSceneHelpers() {
  if (sceneHelpers_.empty()) return;
  const TOGLPosition& position = *camera_->Position();
  const THelperFrame frame{.projection = ProjectionMatrix(),
                           .view = ViewMatrix(),
                           .eye = {position.X(), position.Y(), position.Z()},
                           .coreProfile = formatRequest_.ContextProfile == cpCore};
  for (TSceneHelper* helper : sceneHelpers_) helper->DrawHelper(frame);
}

void TOGLView::EndSceneHelperContexts() {
  for (TSceneHelper* helper : sceneHelpers_) helper->ContextEnding(*this);
}

}  // namespace ogl
