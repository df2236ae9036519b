// What the scene helper components share besides their drawing: the link to the view they draw
// into, kept as the view comes and goes, and the matrices they load for a fixed-function frame.
#pragma once

#include "SceneHelper.h"

namespace plat {
class TComponent;
}

namespace ogl {

// Moves `helper` (the component `component`) from the view `link` names to `view`: the old view
// forgets it and redraws without it, the new one draws it from its next frame, and the
// component hears when that view is destroyed.
void MoveHelper(plat::TComponent& component, TSceneHelper& helper, TOGLView*& link, TOGLView* view);
// Redraws `view` when its window exists: one without has nothing to redraw, and its first
// frame draws the helper as it is then.
void RedrawHelperView(TOGLView* view);

// Loads the frame's camera matrices, pushing the view's own; PopFrameMatrices puts them back
// and leaves the projection current, for the caller's glPopAttrib of GL_TRANSFORM_BIT to set
// the matrix mode back.
// @{
void PushFrameMatrices(const THelperFrame& frame);
void PopFrameMatrices();
// @}

}  // namespace ogl
