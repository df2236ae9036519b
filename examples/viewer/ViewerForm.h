// The viewer's window: one view filling it, its camera, a camera controller that hears the
// view's input and a turntable timer, all from the window's description; the model comes
// from the program's start.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Model.h"
#include "ModelSelection.h"
#include "OGLCam.h"
#include "OGLCameraController.h"
#include "OGLSelectionOutline.h"
#if OGL_TEXT_LABELS
#include "OGLLabel.h"
#endif
#include "OGLView.h"
#include "platform/Form.h"
#include "platform/Timer.h"

namespace viewer {

// What the program gives the window before it is created.
struct Startup {
  const Model* model = nullptr;
  std::string fileName;
  bool orbit = false;  // start turning at once
};
extern Startup TheStartup;

class TViewerForm : public plat::TForm {
  PLAT_CLASS(TViewerForm, plat::TForm)

 public:
  explicit TViewerForm(plat::TComponent* owner) : TForm(owner) {}

  ogl::TOGLView* View = nullptr;
  ogl::TOGLCamera* Camera = nullptr;
  ogl::TOGLCameraController* Controller = nullptr;
  ogl::TOGLSelectionOutline* Outline = nullptr;
  plat::TTimer* Turntable = nullptr;

  void FormCreate(plat::TObject* sender);
  void ViewPaint(plat::TObject* sender);
  void TurntableTimer(plat::TObject* sender);
  // The view's OnKeyDown: W wireframe, F flat, S smooth, X axes, G fog, R reset, O
  // turntable, Escape clears the selection. The controller hears the view's mouse, wheel and
  // keys itself and takes its own keys (arrows, + and -, Home) before this handler.
  void ViewKeyDown(plat::TObject* sender, unsigned short& key, plat::TShiftState shift);
  // A left click (a press and release without a drag, which the controller keeps) selects the
  // mesh under the cursor, or nothing over empty space.
  // @{
  void ViewMouseDown(plat::TObject* sender, plat::TMouseButton button, plat::TShiftState shift, int x, int y);
  void ViewMouseUp(plat::TObject* sender, plat::TMouseButton button, plat::TShiftState shift, int x, int y);
  // @}
  // The selected mesh (its number in the model's meshes), as a click in the view or on the
  // panel's list selects it: its outline, and its name and triangles in the caption and label.
  // @{
  [[nodiscard]] std::optional<std::size_t> SelectedMesh() const { return selected_; }
  void SelectMesh(std::optional<std::size_t> mesh);
  // @}

 private:
  void FrameModel();
  void SelectAt(int x, int y);
  void ShowSelection(std::optional<std::size_t> mesh);

  // The model's meshes to pick from, built when first asked for.
  [[nodiscard]] const ModelSelection& Selection();

  std::unique_ptr<ModelSelection> selection_;  // built at the first click
  std::optional<std::size_t> selected_;
#if OGL_TEXT_LABELS
  // The selection's name and triangles in the view's top-left corner, made at the first
  // selection; a build without text shows them in the caption only.
  void ShowSelectionLabel(const std::string& text);
  ogl::TOGLLabel* selectionLabel_ = nullptr;
#endif
  int pressX_ = 0;
  int pressY_ = 0;
};

extern TViewerForm* ViewerForm;

}  // namespace viewer
