// Draws a model from its arrays with OpenGL 1.1 (client vertex arrays, one glDrawElements per
// mesh), lit by a headlight; shared by the viewer and the bench's baseline, so that both
// draw the same buffers with the same calls.
#pragma once

#include "Model.h"

namespace viewer {

// Light 0 alone shines along `forward` (the camera's line of sight in eye coordinates, which the
// view keeps parallel to the scene's), both faces lit; DrawModel gives each mesh its colour as
// material. Call it inside the frame, with the model-view matrix the view set up.
void SetupHeadlight(const float (&forward)[3]);

// Issues the model's arrays; allocates nothing.
void DrawModel(const Model& model);

}  // namespace viewer
