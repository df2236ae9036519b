// TOGLGizmo: its persisted settings, its links to its view and controller with the lifetimes of
// the three, its size in the view's pixels, and the click on an axis end.
#include "OGLGizmo.h"

#include <algorithm>

#include "GridProgram.h"
#include "HelperLink.h"
#include "platform/Form.h"
#include "platform/Layout.h"

namespace ogl {
namespace {

constexpr int kMinimumSize = 16;
constexpr int kPointsPerInch = 96;

// The form's resolution, which the class library scales the form's geometry to.
int PixelsPerInchOf(const plat::TControl& control) {
  for (const plat::TControl* c = &control; c != nullptr; c = c->Parent()) {
    if (const auto* form = dynamic_cast<const plat::TForm*>(c)) return form->PixelsPerInch();
  }
  return kPointsPerInch;
}

}  // namespace

const plat::ClassInfo& TOGLGizmo::StaticClass() {
  using G = TOGLGizmo;
  static constexpr plat::PropertyInfo kProperties[] = {
      plat::ReferenceProperty<&G::View, &G::SetView>("View"),
      plat::ReferenceProperty<&G::Controller, &G::SetController>("Controller"),
      plat::EnumProperty<&G::Corner, &G::SetCorner>("Corner", kGizmoCornerType, gizmo::gcBottomLeft),
      plat::IntegerProperty<&G::Size, &G::SetSize>("Size", 80),
      plat::EventProperty<&TOGLComponent::OnChange, &TOGLComponent::SetOnChange>("OnChange"),
  };
  static const plat::ClassInfo info = plat::DescribeClass<G>("TOGLGizmo", kProperties);
  return info;
}

TOGLGizmo::TOGLGizmo(plat::TComponent* owner) : TOGLComponent(owner), program_(std::make_unique<THelperProgram>()) {}

TOGLGizmo::~TOGLGizmo() {
  LeaveController();
  if (view_ == nullptr) return;
  program_->Release(*view_);
  view_->RemoveSceneHelper(*this);
}

// --- Settings -----------------------------------------------------------------------------

template <class T>
void TOGLGizmo::Update(T& field, T value) {
  if (field == value) return;
  field = value;
  Changed();
}

void TOGLGizmo::SetView(TOGLView* view) {
  if (view == view_) return;
  if (view_ != nullptr) program_->Release(*view_);
  MoveHelper(*this, *this, view_, view);
  Changed();
}

void TOGLGizmo::SetController(TOGLCameraController* controller) {
  if (controller == controller_) return;
  LeaveController();
  controller_ = controller;
  if (controller != nullptr) {
    FreeNotification(controller);
    controller->AddPressTaker(*this);
  }
  Changed();
}

void TOGLGizmo::LeaveController() {
  if (controller_ == nullptr) return;
  controller_->RemovePressTaker(*this);
  RemoveFreeNotification(controller_);
  controller_ = nullptr;
}

void TOGLGizmo::SetCorner(TGizmoCorner value) { Update(corner_, value); }

void TOGLGizmo::SetSize(int value) {
  if (value >= kMinimumSize) Update(size_, value);
}

void TOGLGizmo::Changed() {
  Inherited::Changed();
  if (view_ != nullptr && view_->HandleAllocated()) view_->Redraw();
}

gizmo::Layout TOGLGizmo::LayoutInView() const {
  if (view_ == nullptr) return {corner_, static_cast<double>(size_)};
  return {corner_, static_cast<double>(plat::MulDiv(size_, PixelsPerInchOf(*view_), kPointsPerInch)),
          std::max(1, view_->ClientWidth()), std::max(1, view_->ClientHeight())};
}

std::vector<gizmo::ScreenEnd> TOGLGizmo::EndsInView() const {
  if (view_ == nullptr || view_->Camera() == nullptr) return {};
  const TOGLRotation& turn = *view_->Camera()->Rotation();
  return gizmo::ScreenEnds(orbit::AxesOf(turn.Y(), turn.X(), turn.Z()), LayoutInView());
}

// --- Lifetime -----------------------------------------------------------------------------

// A view's context has gone with its window, and the objects in it.
void TOGLGizmo::Notification(plat::TComponent* component, plat::TOperation operation) {
  Inherited::Notification(component, operation);
  if (operation != plat::TOperation::opRemove) return;
  if (component == view_) {
    view_ = nullptr;
    program_->Forget();
  }
  if (component == controller_) controller_ = nullptr;
}

void TOGLGizmo::ContextEnding(TOGLView& view) { program_->ContextEnding(view); }

// --- Drawing and clicks -------------------------------------------------------------------

void TOGLGizmo::DrawHelper(const THelperFrame& frame) {
  const gizmo::Layout layout = LayoutInView();
  const std::vector<gizmo::Line> lines = gizmo::Lines(EndsInView(), layout);
  if (frame.coreProfile) {
    DrawCoreProfile(lines, layout, frame);
  } else {
    DrawFixedFunction(lines, layout);
  }
}

// The ends as the view's last frame drew them, from the camera's rotation it draws with.
bool TOGLGizmo::TakePress(plat::TMouseButton button, plat::TShiftState /*shift*/, int x, int y) {
  if (button != plat::mbLeft || view_ == nullptr || controller_ == nullptr || controller_->View() != view_ ||
      view_->Camera() == nullptr) {
    return false;
  }
  const std::optional<gizmo::End> end = gizmo::EndAt(EndsInView(), LayoutInView(), x + 0.5, y + 0.5);
  if (!end) return false;
  const gizmo::Turn turn = gizmo::LookingFrom(*end, view_->Camera()->Rotation()->Y());
  controller_->TurnTo(static_cast<float>(turn.yaw), static_cast<float>(turn.pitch));
  return true;
}

}  // namespace ogl
