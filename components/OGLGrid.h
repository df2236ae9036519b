// TOGLGrid: a ground grid on the XZ plane through the origin, drawn into the view it names
// after that view's OnPaint, in fixed-function and core-profile views alike.
//
// What it takes from the frame: the view's camera matrices (it loads them itself, so OnPaint may
// leave the matrices as it likes) and the depth buffer as OnPaint left it, so that the scene
// hides the lines behind it. It draws with the depth test on, without writing depth (a PointAt
// of the frame finds the scene, not the grid), blended by its fading, unlit and untextured, and
// puts back every piece of state it changes: in a fixed-function view through glPushAttrib, in
// a core profile by reading each binding and setting it back. A fixed-function view's OnPaint
// leaves no shader program bound, as the view's own frame needs.
//
// In a core profile (the view's ContextProfile = cpCore, GL 3.2 or later) it draws with a shader
// program, a vertex array and a buffer of its own, made in the view's context at its first frame
// there and given back before that context goes.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "GridLines.h"
#include "OGLClass.h"
#include "OGLView.h"
#include "SceneHelper.h"
#include "platform/Types.h"

namespace ogl {

class TGridProgram;
class THelperProgram;

// A ground grid drawn into View; see the file's comment. Each change of a setting is reported
// to OnChange and redraws View.
class OGLSCENE_API TOGLGrid : public TOGLComponent, public TSceneHelper {
  PLAT_CLASS(TOGLGrid, TOGLComponent)

 public:
  // A grid owned by `owner`, drawn into no view: lines 1.0 apart over 10.0 on each side of the
  // origin, every 10th major, grey ($808080) and silver ($C0C0C0), fading out at 20.0 from the
  // camera.
  explicit TOGLGrid(plat::TComponent* owner);
  ~TOGLGrid() override;

  // The view it is drawn into; nullptr at first, and again when the view is destroyed.
  // @{
  [[nodiscard]] TOGLView* View() const { return view_; }
  void SetView(TOGLView* view);
  // @}
  // The distance between neighbouring lines; a value not above 0 is ignored.
  // @{
  [[nodiscard]] float Spacing() const { return spacing_; }
  void SetSpacing(float value);
  // @}
  // Every how many lines, counted from the ones through the origin, a line is major; 0 for
  // none. A negative value is ignored.
  // @{
  [[nodiscard]] int MajorEvery() const { return majorEvery_; }
  void SetMajorEvery(int value);
  // @}
  // The colours of the minor and the major lines (0x00BBGGRR; the top byte is ignored).
  // @{
  [[nodiscard]] plat::TColor LineColor() const { return lineColor_; }
  void SetLineColor(plat::TColor value);
  [[nodiscard]] plat::TColor MajorColor() const { return majorColor_; }
  void SetMajorColor(plat::TColor value);
  // @}
  // Half the side of the square the grid covers, about the origin: the lines at the multiples
  // of Spacing within it, each running between the outermost ones (at most 500 on each side of
  // the origin); nothing while it is below Spacing. A value not above 0 is ignored.
  // @{
  [[nodiscard]] float Extent() const { return extent_; }
  void SetExtent(float value);
  // @}
  // With Fading, a point of a line is opaque at the camera and fades linearly to nothing at
  // FadeDistance from it (the lines are cut into pieces for it); without, every line is
  // opaque. A FadeDistance not above 0 is ignored.
  // @{
  [[nodiscard]] bool Fading() const { return fading_; }
  void SetFading(bool value);
  [[nodiscard]] float FadeDistance() const { return fadeDistance_; }
  void SetFadeDistance(float value);
  // @}

  // Tells OnChange, then redraws View when its window exists.
  void Changed() override;

  // The grid as View's helper.
  // @{
  [[nodiscard]] THelperPlace Place() const override { return THelperPlace::Grid; }
  void DrawHelper(const THelperFrame& frame) override;
  void ContextEnding(TOGLView& view) override;
  // @}

 protected:
  // Forgets a view that is destroyed.
  void Notification(plat::TComponent* component, plat::TOperation operation) override;

 private:
  template <class T>
  void Update(T& field, T value);
  // A setting that changes the lines themselves.
  void UpdateShape(float& field, float value);
  // The lines for the present settings, made again after a change.
  const std::vector<grid::Vertex>& Vertices();
  [[nodiscard]] float AlphaAt(const grid::Vertex& vertex, const pick::Vec3& eye) const;
  // The colour of each vertex for a camera at `eye`, made again after a change of a setting or
  // of the camera's place.
  const std::vector<std::array<float, 4>>& ColorsFor(const pick::Vec3& eye);
  // The two ways of drawing (OGLGridFixedFunction.cpp, OGLGridCoreProfile.cpp).
  void DrawFixedFunction(const THelperFrame& frame);
  void DrawCoreProfile(const THelperFrame& frame);
  void UploadLines(TGridProgram& program);

  TOGLView* view_ = nullptr;
  float spacing_ = 1.0F;
  int majorEvery_ = 10;
  plat::TColor lineColor_ = plat::clGray;
  plat::TColor majorColor_ = plat::clSilver;
  float extent_ = 10.0F;
  bool fading_ = true;
  float fadeDistance_ = 20.0F;
  std::vector<grid::Vertex> vertices_;
  bool verticesStale_ = true;
  std::vector<std::array<float, 4>> colors_;
  std::optional<pick::Vec3> colorsFor_;      // the camera's place the colours were made for; none when stale
  std::unique_ptr<THelperProgram> program_;  // in a core profile
};

}  // namespace ogl
