// Reading back the frame that the current context has just drawn, for the view's capture:
// from the read framebuffer as it stands (the window's back buffer, or a framebuffer object
// that the frame left bound), resolved first when it is multisampled.
#pragma once

#include "platform/Image.h"

namespace ogl {

// The bottom-left `width` by `height` pixels of the current read framebuffer, top row first.
// A multisampled framebuffer is resolved through a single-sampled framebuffer object where
// the context has them (OpenGL 3.0 or ARB_framebuffer_object); without them the window's
// multisampled buffer is read directly, which OpenGL resolves itself. Every binding and
// setting it changes is put back. Empty for an empty size.
[[nodiscard]] plat::TRgbaImage ReadFramePixels(int width, int height);

}  // namespace ogl
