// TOGLGrid: its persisted settings, its link to the view it is drawn into with the lifetimes of
// the two, the lines for its settings, and the choice between its two ways of drawing.
#include "OGLGrid.h"

#include <cmath>

#include "GridProgram.h"
#include "HelperLink.h"

namespace ogl {

const plat::ClassInfo& TOGLGrid::StaticClass() {
  using G = TOGLGrid;
  static constexpr plat::PropertyInfo kProperties[] = {
      plat::ReferenceProperty<&G::View, &G::SetView>("View"),
      plat::SingleProperty<&G::Spacing, &G::SetSpacing>("Spacing"),
      plat::IntegerProperty<&G::MajorEvery, &G::SetMajorEvery>("MajorEvery", 10),
      plat::ColorProperty<&G::LineColor, &G::SetLineColor>("LineColor", plat::clGray),
      plat::ColorProperty<&G::MajorColor, &G::SetMajorColor>("MajorColor", plat::clSilver),
      plat::SingleProperty<&G::Extent, &G::SetExtent>("Extent"),
      plat::BooleanProperty<&G::Fading, &G::SetFading>("Fading", true),
      plat::SingleProperty<&G::FadeDistance, &G::SetFadeDistance>("FadeDistance"),
      plat::EventProperty<&TOGLComponent::OnChange, &TOGLComponent::SetOnChange>("OnChange"),
  };
  static const plat::ClassInfo info = plat::DescribeClass<G>("TOGLGrid", kProperties);
  return info;
}

TOGLGrid::TOGLGrid(plat::TComponent* owner) : TOGLComponent(owner), program_(std::make_unique<THelperProgram>()) {}

TOGLGrid::~TOGLGrid() {
  if (view_ == nullptr) return;
  program_->Release(*view_);
  view_->RemoveSceneHelper(*this);
}

// --- Settings -----------------------------------------------------------------------------

template <class T>
void TOGLGrid::Update(T& field, T value) {
  if (field == value) return;
  field = value;
  program_->SetStale(true);
  colorsFor_.reset();
  Changed();
}

void TOGLGrid::UpdateShape(float& field, float value) {
  if (!(value > 0.0F) || !SinglesDiffer(value, field)) return;
  field = value;
  verticesStale_ = true;
  program_->SetStale(true);
  colorsFor_.reset();
  Changed();
}

void TOGLGrid::SetView(TOGLView* view) {
  if (view == view_) return;
  if (view_ != nullptr) program_->Release(*view_);
  MoveHelper(*this, *this, view_, view);
  Changed();
}

void TOGLGrid::SetSpacing(float value) { UpdateShape(spacing_, value); }
void TOGLGrid::SetExtent(float value) { UpdateShape(extent_, value); }

void TOGLGrid::SetMajorEvery(int value) {
  if (value < 0 || value == majorEvery_) return;
  verticesStale_ = true;
  Update(majorEvery_, value);
}

void TOGLGrid::SetLineColor(plat::TColor value) { Update(lineColor_, value); }
void TOGLGrid::SetMajorColor(plat::TColor value) { Update(majorColor_, value); }

// Only fading lines are cut into pieces.
void TOGLGrid::SetFading(bool value) {
  if (value == fading_) return;
  verticesStale_ = true;
  Update(fading_, value);
}

void TOGLGrid::SetFadeDistance(float value) {
  if (!(value > 0.0F) || !SinglesDiffer(value, fadeDistance_)) return;
  fadeDistance_ = value;
  colorsFor_.reset();
  Changed();
}

// The controller's rule: a view without a window has nothing to redraw, and its first frame
// draws the grid as it is then.
void TOGLGrid::Changed() {
  Inherited::Changed();
  RedrawHelperView(view_);
}

// --- Lifetime -----------------------------------------------------------------------------

// Its context has gone with its window, and the objects in it.
void TOGLGrid::Notification(plat::TComponent* component, plat::TOperation operation) {
  Inherited::Notification(component, operation);
  if (operation != plat::TOperation::opRemove || component != view_) return;
  view_ = nullptr;
  program_->Forget();
}

void TOGLGrid::ContextEnding(TOGLView& view) { program_->ContextEnding(view); }

// --- Drawing ------------------------------------------------------------------------------

const std::vector<grid::Vertex>& TOGLGrid::Vertices() {
  if (verticesStale_) {
    vertices_ = grid::LineVertices({spacing_, majorEvery_, extent_, fading_});
    verticesStale_ = false;
  }
  return vertices_;
}

float TOGLGrid::AlphaAt(const grid::Vertex& vertex, const pick::Vec3& eye) const {
  if (!fading_) return 1.0F;
  const double dx = vertex.x - eye.x;
  const double dz = vertex.z - eye.z;
  return grid::FadeAlpha(std::sqrt(dx * dx + eye.y * eye.y + dz * dz), fadeDistance_);
}

const std::vector<std::array<float, 4>>& TOGLGrid::ColorsFor(const pick::Vec3& eye) {
  if (colorsFor_ && colorsFor_->x == eye.x && colorsFor_->y == eye.y && colorsFor_->z == eye.z) return colors_;
  const std::array<float, 3> line = grid::ColorOf(lineColor_);
  const std::array<float, 3> major = grid::ColorOf(majorColor_);
  colors_.clear();
  for (const grid::Vertex& vertex : Vertices()) {
    const std::array<float, 3>& color = vertex.major ? major : line;
    colors_.push_back({color[0], color[1], color[2], AlphaAt(vertex, eye)});
  }
  colorsFor_ = eye;
  return colors_;
}

void TOGLGrid::DrawHelper(const THelperFrame& frame) {
  if (frame.coreProfile) {
    DrawCoreProfile(frame);
  } else {
    DrawFixedFunction(frame);
  }
}

}  // namespace ogl
