// The component classes made known to the class registry, so that a description can name them.
#pragma once

#include "platform/Export.h"

namespace ogl {

// Registers the view, the camera, the camera controller, the grid and the property classes with the
// class registry. Call it before reading a description that names them; calling it again is
// harmless.
OGLSCENE_API void RegisterComponentClasses();

}  // namespace ogl
