// The scene helpers: what a view draws of its own after OnPaint and before the swap (a ground
// grid, an orientation gizmo, labels, a selection outline), each from the view's camera, in a
// fixed order, with the GL state it changes put back.
#pragma once

#include <array>

#include "PickRay.h"
#include "platform/Export.h"

namespace plat {
class TComponent;
}

namespace ogl {

class TOGLView;

// Where a helper is drawn in a frame: in the order of this enumeration, and helpers of one
// place in the order they named the view. The grid goes first, so that everything drawn
// later lies over it; the orientation gizmo over the scene and the grid; labels after them, so
// that no helper before them hides a text; the selection outline over the scene and those
// helpers, so that nothing of them hides it; a toolkit's panels (Gui) last, over everything.
enum class THelperPlace : unsigned char { Grid, Gizmo, Labels, Outline, Gui };

// What a view hands its helpers in a frame: its camera's matrices for its client area (the ones
// ProjectionMatrix and ViewMatrix give, column-major), where the camera stands, and whether the
// view's context is a core profile (then a helper issues no fixed-function call).
struct THelperFrame {
  std::array<float, 16> projection;  // the camera's projection, its turn included
  std::array<float, 16> view;        // the viewing transform
  pick::Vec3 eye;                    // the camera's position, in world coordinates
  bool coreProfile = false;          // a core-profile context: shaders only
};

// A helper as the view sees it. A view draws its helpers only in frames with a camera, with its
// context current, after OnPaint, with the viewport on the client area and the depth buffer as
// OnPaint left it. A helper sets up what it needs itself and puts back every piece of GL state
// it changes, so that neither OnPaint nor the next frame sees it.
class TSceneHelper {
 public:
  // Where in the frame it is drawn; the same at every call.
  [[nodiscard]] virtual THelperPlace Place() const = 0;
  // Draws the helper into the frame, with the view's context current.
  virtual void DrawHelper(const THelperFrame& frame) = 0;
  // The view's context is about to go, made current for the helper if it asks with
  // `view.Activate(true)`: the helper gives back the GL objects it made in it.
  virtual void ContextEnding(TOGLView& view) = 0;

 protected:
  // Only a helper's own class makes, copies and destroys it; a view holds helpers without
  // owning them.
  // @{
  TSceneHelper() = default;
  TSceneHelper(const TSceneHelper&) = default;
  TSceneHelper& operator=(const TSceneHelper&) = default;
  ~TSceneHelper() = default;
  // @}
};

}  // namespace ogl
