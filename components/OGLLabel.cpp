// TOGLLabel: its persisted settings, its link to the view it is drawn into with the lifetimes of
// the two, its font at the screen's pixel size, and the choice between its two ways of drawing.
#include "OGLLabel.h"

#include <algorithm>
#include <cmath>

#include "GridLines.h"
#include "LabelGeometry.h"
#include "LabelResources.h"
#include "TextLayout.h"
#include "TextUtf8.h"
#include "platform/Diagnostics.h"
#include "platform/WindowSystem.h"

namespace ogl {

const plat::ClassInfo& TOGLLabel::StaticClass() {
  using L = TOGLLabel;
  static constexpr plat::PropertyInfo kProperties[] = {
      plat::ReferenceProperty<&L::View, &L::SetView>("View"),
      plat::StringProperty<&L::Text, &L::SetText>("Text"),
      plat::StringProperty<&L::FontName, &L::SetFontName>("FontName"),
      plat::IntegerProperty<&L::FontSize, &L::SetFontSize>("FontSize", 12),
      plat::ColorProperty<&L::Color, &L::SetColor>("Color", plat::clWhite),
      plat::EnumProperty<&L::Placement, &L::SetPlacement>("Placement", kLabelPlacementType, lpClient),
      plat::SingleProperty<&L::X, &L::SetX>("X"),
      plat::SingleProperty<&L::Y, &L::SetY>("Y"),
      plat::SingleProperty<&L::Z, &L::SetZ>("Z"),
      plat::EventProperty<&TOGLComponent::OnChange, &TOGLComponent::SetOnChange>("OnChange"),
  };
  static const plat::ClassInfo info = plat::DescribeClass<L>("TOGLLabel", kProperties);
  return info;
}

TOGLLabel::TOGLLabel(plat::TComponent* owner) : TOGLComponent(owner) {}

TOGLLabel::~TOGLLabel() {
  if (view_ != nullptr) LeaveView();
}

// --- Settings -----------------------------------------------------------------------------

template <class T>
void TOGLLabel::Update(T& field, T value) {
  if (field == value) return;
  field = value;
  Changed();
}

void TOGLLabel::UpdateText(std::string& field, std::string_view value) {
  if (field == value) return;
  field = value;
  layoutStale_ = true;
  Changed();
}

void TOGLLabel::SetView(TOGLView* view) {
  if (view == view_) return;
  if (view_ != nullptr) {
    LeaveView();
    RemoveFreeNotification(view_);
    if (view_->HandleAllocated()) view_->Redraw();
  }
  view_ = view;
  if (view != nullptr) {
    FreeNotification(view);
    view->AddSceneHelper(*this);
    label::JoinLabels(*view, *this);
  }
  Changed();
}

// The last label to leave a view gives back the objects its labels shared there.
void TOGLLabel::LeaveView() {
  view_->RemoveSceneHelper(*this);
  if (label::LeaveLabels(*view_, *this)) ReleaseObjects(*view_);
}

void TOGLLabel::SetText(std::string_view value) { UpdateText(text_, value); }
void TOGLLabel::SetFontName(std::string_view value) { UpdateText(fontName_, value); }

void TOGLLabel::SetFontSize(int value) {
  if (value < 1 || value == fontSize_) return;
  layoutStale_ = true;
  Update(fontSize_, value);
}

void TOGLLabel::SetColor(plat::TColor value) { Update(color_, value); }
void TOGLLabel::SetPlacement(TLabelPlacement value) { Update(placement_, value); }

void TOGLLabel::SetX(float value) {
  if (SinglesDiffer(value, x_)) Update(x_, value);
}
void TOGLLabel::SetY(float value) {
  if (SinglesDiffer(value, y_)) Update(y_, value);
}
void TOGLLabel::SetZ(float value) {
  if (SinglesDiffer(value, z_)) Update(z_, value);
}

namespace {

// How many pixels an inch has on the screen.
int ScreenDpi() { return plat::BackendInstalled() ? plat::ScreenResolution() : 96; }

}  // namespace

// Points are 1/72 inch.
int TOGLLabel::PixelSize() const { return std::max(1, plat::MulDiv(fontSize_, ScreenDpi(), 72)); }

// The view's labels make their vertices again in its next frame.
void TOGLLabel::Changed() {
  Inherited::Changed();
  if (view_ == nullptr) return;
  label::MarkLabelsStale(*view_);
  if (view_->HandleAllocated()) view_->Redraw();
}

// --- Lifetime -----------------------------------------------------------------------------

// Its context has gone with its window, and the textures in it.
void TOGLLabel::Notification(plat::TComponent* component, plat::TOperation operation) {
  Inherited::Notification(component, operation);
  if (operation != plat::TOperation::opRemove || component != view_) return;
  label::ForgetLabelView(*view_);
  view_ = nullptr;
}

// The first label of the view to hear gives back the objects of all; a new context may have
// what this one refused.
void TOGLLabel::ContextEnding(TOGLView& view) {
  ReleaseObjects(view);
  refused_.clear();
}

// The view's context is made current for it, unless it already is (a label freed in OnPaint).
void TOGLLabel::ReleaseObjects(TOGLView& view) {
  if (!view.HasRenderContext()) {
    label::ForgetLabelObjects(view);
    return;
  }
  const bool wasCurrent = view.IsCurrentContext();
  if (!wasCurrent) view.Activate(true);
  label::ReleaseLabelObjects(view);
  if (!wasCurrent) view.Activate(false);
}

// --- Drawing ------------------------------------------------------------------------------

void TOGLLabel::Refuse(const std::string& reason) {
  if (reason == refused_) return;
  refused_ = reason;
  plat::WriteDiagnostic((Name().empty() ? std::string("TOGLLabel") : Name()) + ": " + reason);
}

// Laid out again after a change of the text or font, or of the screen's resolution.
bool TOGLLabel::LayOut() {
  const int pixelSize = PixelSize();
  if (!layoutStale_ && font_ != nullptr && font_->PixelSize() == pixelSize) return true;
  std::string error;
  font_ = text::TGlyphFont::Find(fontName_, pixelSize, error);
  if (font_ == nullptr) {
    Refuse(error);
    return false;
  }
  quads_ = text::LayOut(*font_, text::CodePoints(text_));
  layoutStale_ = false;
  return true;
}

std::optional<label::ClientPoint> TOGLLabel::Origin(const THelperFrame& frame) const {
  if (placement_ == lpWorld) {
    return label::ProjectToClient(frame, view_->ClientWidth(), view_->ClientHeight(), {x_, y_, z_});
  }
  return label::ClientPoint{static_cast<int>(std::lround(x_)), static_cast<int>(std::lround(y_))};
}

void TOGLLabel::AddGlyphs(const THelperFrame& frame, std::vector<label::GlyphBatch>& batches) {
  if (text_.empty() || !LayOut()) return;
  const std::optional<label::ClientPoint> origin = Origin(frame);
  if (!origin || quads_.empty()) return;
  auto batch = std::find_if(batches.begin(), batches.end(), [this](const auto& b) { return b.font == font_; });
  if (batch == batches.end()) batch = batches.insert(batches.end(), {font_, {}});
  label::AppendGlyphTriangles(quads_, *origin, font_->Atlas().Side(), grid::ColorOf(color_), batch->vertices);
}

// The first label of the view draws them all; the others have been drawn with it. Their
// vertices are made again only when a label, the camera, the client area or the screen's
// resolution changed.
void TOGLLabel::DrawHelper(const THelperFrame& frame) {
  const std::vector<TOGLLabel*>& labels = label::LabelsOf(*view_);
  if (labels.empty() || labels.front() != this || view_->ClientWidth() <= 0 || view_->ClientHeight() <= 0) return;
  const label::FrameKey key{frame.projection, frame.view, view_->ClientWidth(), view_->ClientHeight(), ScreenDpi()};
  bool remake = false;
  std::vector<label::GlyphBatch>& batches = label::FrameBatches(*view_, key, remake);
  if (remake) {
    for (TOGLLabel* each : labels) each->AddGlyphs(frame, batches);
  }
  if (std::all_of(batches.begin(), batches.end(), [](const auto& b) { return b.vertices.empty(); })) return;
  if (frame.coreProfile) {
    DrawCoreProfile(batches);
  } else {
    DrawFixedFunction(batches);
  }
}

}  // namespace ogl
