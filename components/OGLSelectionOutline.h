// TOGLSelectionOutline: the edges of the selected object's bounding box, or the outline of its
// projected shape (its silhouette), drawn into the view it names after every other scene
// helper, in fixed-function and core-profile views alike.
//
// The box's outline lies over the scene and the other helpers (no depth test, no depth
// written), so that a selection stays visible behind what covers it. A silhouette is the
// mesh's triangles drawn as lines twice LineWidth wide, pushed a little behind its surface
// (polygon offset) and tested against the depth OnPaint left, without writing depth: the
// object's own surface hides every edge on it, and the band of LineWidth just outside its
// shape shows. It needs the object in the depth buffer as OnPaint drew it, and what lies in
// front of the object hides it there. Its line width counts pixels at 96
// pixels per inch and grows with the resolution of the view's form. Every state it changes is
// put back: in a fixed-function view through glPushAttrib, in a core profile by reading each
// binding and setting it back; there it draws with the grid's line program, made in the view's
// context at its first frame with a selection and given back before that context goes.
#pragma once

#include <memory>
#include <vector>

#include "OGLClass.h"
#include "OGLView.h"
#include "OutlineLines.h"
#include "SceneHelper.h"
#include "platform/Types.h"

namespace ogl {

class TGridProgram;
class THelperProgram;

// An outline drawn into View around the selection; see the file's comment. Each change of a
// setting or of the selection is reported to OnChange and redraws View.
class OGLSCENE_API TOGLSelectionOutline : public TOGLComponent, public TSceneHelper {
  PLAT_CLASS(TOGLSelectionOutline, TOGLComponent)

 public:
  // An outline owned by `owner`, drawn into no view, yellow ($0000FFFF), 2 pixels wide, with
  // nothing selected.
  explicit TOGLSelectionOutline(plat::TComponent* owner);
  ~TOGLSelectionOutline() override;

  // The view it is drawn into; nullptr at first, and again when the view is destroyed.
  // @{
  [[nodiscard]] TOGLView* View() const { return view_; }
  void SetView(TOGLView* view);
  // @}
  // The lines' colour (0x00BBGGRR; the top byte is ignored).
  // @{
  [[nodiscard]] plat::TColor Color() const { return color_; }
  void SetColor(plat::TColor value);
  // @}
  // The lines' width in pixels at 96 pixels per inch; a value not above 0 is ignored.
  // @{
  [[nodiscard]] float LineWidth() const { return lineWidth_; }
  void SetLineWidth(float value);
  // @}

  // The selected object: its box in its own coordinates and its matrix (world = transform ·
  // object), the one it is drawn and picked with. An empty box selects nothing.
  void Select(const pick::Box& box, const pick::Matrix& transform = pick::kIdentity);
  // Selects a mesh placed by its matrix (world = transform · object), outlined along its
  // silhouette; see the file's comment. A mesh without triangles selects nothing.
  void SelectSilhouette(const pick::TPickMesh& mesh, const pick::Matrix& transform = pick::kIdentity);
  // Selects nothing; the outline is then left out of the frame.
  void ClearSelection();
  // Whether something is selected, and so outlined.
  [[nodiscard]] bool HasSelection() const { return selected_; }
  // The lines drawn for a box's selection, as pairs of world points.
  [[nodiscard]] const outline::BoxEdges& Edges() const { return edges_; }
  // Whether the selection is a silhouette.
  [[nodiscard]] bool SilhouetteSelected() const { return selected_ && !triangles_.empty(); }

  // Tells OnChange, then redraws View when its window exists.
  void Changed() override;

  // The outline as View's helper.
  // @{
  [[nodiscard]] THelperPlace Place() const override { return THelperPlace::Outline; }
  void DrawHelper(const THelperFrame& frame) override;
  void ContextEnding(TOGLView& view) override;
  // @}

 protected:
  // Forgets a view that is destroyed.
  void Notification(plat::TComponent* component, plat::TOperation operation) override;

 private:
  // The width in device pixels: LineWidth scaled to the resolution of View's form.
  [[nodiscard]] float DeviceLineWidth() const;
  // The two ways of drawing (OGLSelectionOutlineFixedFunction.cpp, ...CoreProfile.cpp).
  void DrawFixedFunction(const THelperFrame& frame);
  void DrawCoreProfile(const THelperFrame& frame);
  void UploadLines(TGridProgram& program);
  void Selected();

  TOGLView* view_ = nullptr;
  plat::TColor color_ = plat::clYellow;
  float lineWidth_ = 2.0F;
  bool selected_ = false;
  outline::BoxEdges edges_{};
  std::vector<pick::Vec3> triangles_;        // of a silhouette, in world coordinates; empty for a box
  std::unique_ptr<THelperProgram> program_;  // in a core profile
};

}  // namespace ogl
