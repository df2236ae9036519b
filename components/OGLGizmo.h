// TOGLGizmo: the world's axes in a corner of the view it names, turning with the view's camera
// (its rotation only), X red, Y green and Z blue, each labelled with a letter drawn in lines so
// that no font is needed; a click on an axis end turns the camera, through the camera
// controller it names and with that controller's glide, to look along the axis from that end.
//
// It draws over the scene and the grid (no depth test, no depth written), unlit, untextured and
// unfogged, and puts back every piece of state it changes, as the grid does: in a
// fixed-function view through glPushAttrib, in a core profile (ContextProfile = cpCore) with the
// grid's line program, made in the view's context at its first frame there and given back
// before that context goes.
//
// Clicks: the gizmo takes a left press on an end's label from Controller (which starts no drag
// from it) when Controller's view is View; every other press, and all other input, stays the
// controller's.
#pragma once

#include <memory>
#include <vector>

#include "GizmoGeometry.h"
#include "OGLCameraController.h"
#include "OGLClass.h"
#include "OGLView.h"
#include "PressTaker.h"
#include "SceneHelper.h"
#include "platform/Export.h"

namespace ogl {

class TGridProgram;
class THelperProgram;

// The identifiers of TGizmoCorner in a description.
// @{
using TGizmoCorner = gizmo::TCorner;
inline constexpr std::string_view kGizmoCornerIdentifiers[] = {"gcBottomLeft", "gcBottomRight", "gcTopLeft",
                                                               "gcTopRight"};
inline constexpr plat::EnumType kGizmoCornerType{"TGizmoCorner", kGizmoCornerIdentifiers};
// @}

// An orientation gizmo in View; see the file's comment. Each change of a setting is reported
// to OnChange and redraws View.
class OGLSCENE_API TOGLGizmo : public TOGLComponent, public TSceneHelper, public TPressTaker {
  PLAT_CLASS(TOGLGizmo, TOGLComponent)

 public:
  // A gizmo owned by `owner`, in no view and turning no camera, 80 points in the bottom-left
  // corner.
  explicit TOGLGizmo(plat::TComponent* owner);
  ~TOGLGizmo() override;

  // The view it is drawn into; nullptr at first, and again when the view is destroyed.
  // @{
  [[nodiscard]] TOGLView* View() const { return view_; }
  void SetView(TOGLView* view);
  // @}
  // The controller a click turns the camera through; nullptr at first, and again when the
  // controller is destroyed.
  // @{
  [[nodiscard]] TOGLCameraController* Controller() const { return controller_; }
  void SetController(TOGLCameraController* controller);
  // @}
  // The corner of View's client area it sits in.
  // @{
  [[nodiscard]] TGizmoCorner Corner() const { return corner_; }
  void SetCorner(TGizmoCorner value);
  // @}
  // The side of its square in points (pixels at 96 per inch), drawn at the resolution of
  // View's form, which the class library raises to the screen's; a value below 16 is ignored.
  // @{
  [[nodiscard]] int Size() const { return size_; }
  void SetSize(int value);
  // @}

  // Where it is drawn in View now: its square's side in pixels and the client size.
  [[nodiscard]] gizmo::Layout LayoutInView() const;
  // Where its axes' ends are in View now, for the rotation of View's camera; none without one.
  [[nodiscard]] std::vector<gizmo::ScreenEnd> EndsInView() const;

  // Tells OnChange, then redraws View when its window exists.
  void Changed() override;

  // The gizmo as View's helper and as Controller's press taker.
  // @{
  [[nodiscard]] THelperPlace Place() const override { return THelperPlace::Gizmo; }
  void DrawHelper(const THelperFrame& frame) override;
  void ContextEnding(TOGLView& view) override;
  bool TakePress(plat::TMouseButton button, plat::TShiftState shift, int x, int y) override;
  // @}

 protected:
  // Forgets a view or a controller that is destroyed.
  void Notification(plat::TComponent* component, plat::TOperation operation) override;

 private:
  template <class T>
  void Update(T& field, T value);
  void LeaveController();
  // The two ways of drawing (OGLGizmoDraw.cpp).
  void DrawFixedFunction(const std::vector<gizmo::Line>& lines, const gizmo::Layout& layout);
  void DrawCoreProfile(const std::vector<gizmo::Line>& lines, const gizmo::Layout& layout, const THelperFrame& frame);

  TOGLView* view_ = nullptr;
  TOGLCameraController* controller_ = nullptr;
  TGizmoCorner corner_ = gizmo::gcBottomLeft;
  int size_ = 80;
  std::unique_ptr<THelperProgram> program_;  // in a core profile, once drawn there
  std::vector<float> uploaded_;            // what the program's buffer holds
};

}  // namespace ogl
