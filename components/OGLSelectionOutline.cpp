// TOGLSelectionOutline: its persisted settings, the selection, its link to the view it is drawn
// into with the lifetimes of the two, and the choice between its two ways of drawing.
#include "OGLSelectionOutline.h"

#include <algorithm>

#include "GridProgram.h"
#include "HelperLink.h"
#include "platform/Form.h"

namespace ogl {

const plat::ClassInfo& TOGLSelectionOutline::StaticClass() {
  using O = TOGLSelectionOutline;
  static constexpr plat::PropertyInfo kProperties[] = {
      plat::ReferenceProperty<&O::View, &O::SetView>("View"),
      plat::ColorProperty<&O::Color, &O::SetColor>("Color", plat::clYellow),
      plat::SingleProperty<&O::LineWidth, &O::SetLineWidth>("LineWidth"),
      plat::EventProperty<&TOGLComponent::OnChange, &TOGLComponent::SetOnChange>("OnChange"),
  };
  static const plat::ClassInfo info = plat::DescribeClass<O>("TOGLSelectionOutline", kProperties);
  return info;
}

TOGLSelectionOutline::TOGLSelectionOutline(plat::TComponent* owner)
    : TOGLComponent(owner), program_(std::make_unique<THelperProgram>()) {}

TOGLSelectionOutline::~TOGLSelectionOutline() {
  if (view_ == nullptr) return;
  program_->Release(*view_);
  view_->RemoveSceneHelper(*this);
}

// --- Settings and selection ---------------------------------------------------------------

void TOGLSelectionOutline::SetView(TOGLView* view) {
  if (view == view_) return;
  if (view_ != nullptr) program_->Release(*view_);
  MoveHelper(*this, *this, view_, view);
  Changed();
}

void TOGLSelectionOutline::SetColor(plat::TColor value) {
  if (value == color_) return;
  color_ = value;
  program_->SetStale(true);
  Changed();
}

void TOGLSelectionOutline::SetLineWidth(float value) {
  if (!(value > 0.0F) || !SinglesDiffer(value, lineWidth_)) return;
  lineWidth_ = value;
  Changed();
}

void TOGLSelectionOutline::Select(const pick::Box& box, const pick::Matrix& transform) {
  if (box.Empty()) {
    ClearSelection();
    return;
  }
  edges_ = outline::EdgesOf(box, transform);
  triangles_.clear();
  Selected();
}

void TOGLSelectionOutline::SelectSilhouette(const pick::TPickMesh& mesh, const pick::Matrix& transform) {
  if (mesh.TriangleCount() == 0) {
    ClearSelection();
    return;
  }
  triangles_ = outline::TrianglesOf(mesh, transform);
  Selected();
}

void TOGLSelectionOutline::Selected() {
  selected_ = true;
  program_->SetStale(true);
  Changed();
}

void TOGLSelectionOutline::ClearSelection() {
  if (!selected_) return;
  selected_ = false;
  Changed();
}

// The controller's rule: a view without a window has nothing to redraw.
void TOGLSelectionOutline::Changed() {
  Inherited::Changed();
  RedrawHelperView(view_);
}

// --- Lifetime -----------------------------------------------------------------------------

// Its context has gone with its window, and the objects in it.
void TOGLSelectionOutline::Notification(plat::TComponent* component, plat::TOperation operation) {
  Inherited::Notification(component, operation);
  if (operation != plat::TOperation::opRemove || component != view_) return;
  view_ = nullptr;
  program_->Forget();
}

void TOGLSelectionOutline::ContextEnding(TOGLView& view) { program_->ContextEnding(view); }

// --- Drawing ------------------------------------------------------------------------------

// A form laid out at 96 pixels per inch and scaled to a denser screen holds that screen's
// resolution; never thinner than asked.
float TOGLSelectionOutline::DeviceLineWidth() const {
  for (const plat::TControl* control = view_; control != nullptr; control = control->Parent()) {
    if (const auto* form = dynamic_cast<const plat::TForm*>(control)) {
      return lineWidth_ * std::max(1.0F, static_cast<float>(form->PixelsPerInch()) / 96.0F);
    }
  }
  return lineWidth_;
}

void TOGLSelectionOutline::DrawHelper(const THelperFrame& frame) {
  if (!selected_) return;
  if (frame.coreProfile) {
    DrawCoreProfile(frame);
  } else {
    DrawFixedFunction(frame);
  }
}

}  // namespace ogl
