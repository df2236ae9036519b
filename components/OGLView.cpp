// TOGLView: construction and destruction, the rendering settings with their setters, the
// camera link, and the table of persisted properties.
#include "OGLView.h"

#include <optional>
#include <utility>

namespace ogl {

const plat::ClassInfo& TOGLView::StaticClass() {
  // The context format's storage defaults.
  constexpr const TOGLFormat& kAsked = kDefaultFormatRequest;
  static constexpr plat::PropertyInfo kProperties[] = {
      plat::ObjectProperty<&TOGLView::ColorAmbient>("ColorAmbient"),
      plat::BooleanProperty<&TOGLView::Antialiasing, &TOGLView::SetAntialiasing>("Antialiasing", false),
      plat::ColorProperty<&TOGLView::BackgroundColor, &TOGLView::SetBackgroundColor>("BackgroundColor"),
      plat::ObjectProperty<&TOGLView::Coordinates>("Coordinates"),
      plat::ReferenceProperty<&TOGLView::Camera, &TOGLView::SetCamera>("Camera"),
      plat::EnumProperty<&TOGLView::CullFace, &TOGLView::SetCullFace>("CullFace", kCullFaceType, cfNone),
      plat::BooleanProperty<&TOGLView::Dithering, &TOGLView::SetDithering>("Dithering", true),
      plat::ObjectProperty<&TOGLView::Fog>("Fog"),
      plat::BooleanProperty<&TOGLView::Lighting, &TOGLView::SetLighting>("Lighting"),
      plat::EnumProperty<&TOGLView::PerspectiveCorrection, &TOGLView::SetPerspectiveCorrection>(
          "PerspectiveCorrection", kQualityType, quDontCare),
      plat::EnumProperty<&TOGLView::PolygonMode, &TOGLView::SetPolygonMode>("PolygonMode", kPolygonModeType, pmFill),
      plat::EnumProperty<&TOGLView::ShadeModel, &TOGLView::SetShadeModel>("ShadeModel", kShadeModelType, smSmooth),
      plat::EventProperty<&TOGLView::OnPaint, &TOGLView::SetOnPaint>("OnPaint"),
      // Settings of the base that a view carries too, with the base's own behaviour.
      plat::EnumProperty<&plat::TControl::Align, &plat::TControl::SetAlign>("Align", plat::kAlignType, plat::alNone),
      plat::SetProperty<&plat::TControl::Anchors, &plat::TControl::SetAnchors>("Anchors", plat::kAnchorKindType,
                                                                               plat::kDefaultAnchors),
      plat::ObjectProperty<&plat::TControl::Constraints>("Constraints"),
      plat::EventProperty<&plat::TControl::OnResize, &plat::TControl::SetOnResize>("OnResize"),
      plat::EventProperty<&plat::TControl::OnCanResize, &plat::TControl::SetOnCanResize>("OnCanResize"),
      plat::StoredWhen<&plat::TControl::ColorStored>(
          plat::ColorProperty<&plat::TControl::Color, &plat::TControl::SetColor>("Color", plat::clWindow)),
      plat::BooleanProperty<&plat::TWinControl::TabStop, &plat::TWinControl::SetTabStop>("TabStop", false),
      plat::IntegerProperty<&plat::TWinControl::TabOrder, &plat::TWinControl::SetTabOrder>("TabOrder", -1),
      plat::BooleanProperty<&plat::TControl::Visible, &plat::TControl::SetVisible>("Visible", true),
      plat::EventProperty<&plat::TControl::OnClick, &plat::TControl::SetOnClick>("OnClick"),
      plat::EventProperty<&plat::TWinControl::OnEnter, &plat::TWinControl::SetOnEnter>("OnEnter"),
      plat::EventProperty<&plat::TWinControl::OnExit, &plat::TWinControl::SetOnExit>("OnExit"),
      plat::EventProperty<&plat::TControl::OnMouseDown, &plat::TControl::SetOnMouseDown>("OnMouseDown"),
      plat::EventProperty<&plat::TControl::OnMouseMove, &plat::TControl::SetOnMouseMove>("OnMouseMove"),
      plat::EventProperty<&plat::TControl::OnMouseUp, &plat::TControl::SetOnMouseUp>("OnMouseUp"),
      // The context format.
      plat::IntegerProperty<&TOGLView::ColorBits, &TOGLView::SetColorBits>("ColorBits", kAsked.ColorBits),
      plat::IntegerProperty<&TOGLView::AlphaBits, &TOGLView::SetAlphaBits>("AlphaBits", kAsked.AlphaBits),
      plat::IntegerProperty<&TOGLView::DepthBits, &TOGLView::SetDepthBits>("DepthBits", kAsked.DepthBits),
      plat::IntegerProperty<&TOGLView::StencilBits, &TOGLView::SetStencilBits>("StencilBits", kAsked.StencilBits),
      plat::IntegerProperty<&TOGLView::Samples, &TOGLView::SetSamples>("Samples", kAsked.Samples),
      plat::BooleanProperty<&TOGLView::SRGB, &TOGLView::SetSRGB>("SRGB", kAsked.SRGB),
      plat::BooleanProperty<&TOGLView::DoubleBuffered, &TOGLView::SetDoubleBuffered>("DoubleBuffered",
                                                                                     kAsked.DoubleBuffered),
      plat::IntegerProperty<&TOGLView::ContextMajor, &TOGLView::SetContextMajor>("ContextMajor", kAsked.ContextMajor),
      plat::IntegerProperty<&TOGLView::ContextMinor, &TOGLView::SetContextMinor>("ContextMinor", kAsked.ContextMinor),
      plat::EnumProperty<&TOGLView::ContextProfile, &TOGLView::SetContextProfile>("ContextProfile", kContextProfileType,
                                                                                  kAsked.ContextProfile),
      plat::BooleanProperty<&TOGLView::DebugContext, &TOGLView::SetDebugContext>("DebugContext", kAsked.DebugContext),
      plat::IntegerProperty<&TOGLView::SwapInterval, &TOGLView::SetSwapInterval>("SwapInterval", kSwapIntervalNotAsked),
      plat::ReferenceProperty<&TOGLView::ShareWith, &TOGLView::SetShareWith>("ShareWith"),
      plat::BooleanProperty<&TOGLView::FormatFallback, &TOGLView::SetFormatFallback>("FormatFallback", false),
      plat::StringProperty<&TOGLView::ContextGroup, &TOGLView::SetContextGroup>("ContextGroup"),
      plat::EventProperty<&TOGLView::OnContextCreated, &TOGLView::SetOnContextCreated>("OnContextCreated"),
      plat::EventProperty<&TOGLView::OnContextDestroying, &TOGLView::SetOnContextDestroying>("OnContextDestroying"),
      plat::EventProperty<&TOGLView::OnDebugMessage, &TOGLView::SetOnDebugMessage>("OnDebugMessage"),
      plat::BooleanProperty<&TOGLView::FollowCamera, &TOGLView::SetFollowCamera>("FollowCamera", false),
  };
  static const plat::ClassInfo info = plat::DescribeClass<TOGLView>("TOGLView", kProperties);
  return info;
}

// The members are written directly, not through the setters, so that building a view asks
// for no frame.
TOGLView::TOGLView(plat::TComponent* owner) : TCustomControl(owner) {
  SetBounds(Left(), Top(), 400, 250);
  deviceContext_ = 0;
  renderContext_ = 0;
  const auto propertyChanged = plat::TNotifyEvent::Bind<&TOGLView::PropertyChanged>(this);
  colorAmbient_ = std::make_unique<TOGLColor>();
  colorAmbient_->SetColor(static_cast<plat::TColor>(0x333333));
  colorAmbient_->SetOnChange(propertyChanged);
  antialiasing_ = false;
  backgroundColor_ = plat::clBlack;
  coordinates_ = std::make_unique<TOGLCoordinates>();
  coordinates_->SetOnChange(propertyChanged);
  camera_ = nullptr;
  cullFace_ = cfNone;
  dithering_ = true;
  lighting_ = false;
  fog_ = std::make_unique<TOGLFog>();
  fog_->SetOnChange(propertyChanged);
  perspectiveCorrection_ = quDontCare;
  polygonMode_ = pmFill;
  shadeModel_ = smSmooth;
  onPaint_ = {};
}

TOGLView::~TOGLView() {
  FollowCameraChanges(false);
  colorAmbient_.reset();
  coordinates_.reset();
  fog_.reset();
  // Once this destructor has returned, the window's destroy message would reach the base's
  // handler instead of this class's, and the contexts would leak.
  DestroyHandle();
}

template <class T>
void TOGLView::Update(T& field, T value) {
  if (field == value) return;
  field = value;
  if (HasRenderContext()) Redraw();
}

// A context made for the old format is worth nothing: the window and context are made
// again, once the description being read (if any) is complete.
template <class T>
void TOGLView::UpdateFormat(T& field, T value) {
  if (field == value) return;
  field = value;
  if (IsLoading()) {
    // A window made after this change, while the rest is read, has the right format already.
    if (HandleAllocated()) formatChangedWhileLoading_ = true;
  } else if (HandleAllocated() && !IsDesigning()) {
    RecreateWnd();
  }
}

void TOGLView::Loaded() {
  Inherited::Loaded();
  if (std::exchange(formatChangedWhileLoading_, false) && HandleAllocated() && !IsDesigning()) RecreateWnd();
}

// Bit counts and sample counts out of range are ignored, as the camera ignores its own.
void TOGLView::SetColorBits(int value) {
  if (value >= 1 && value <= 255) UpdateFormat(formatRequest_.ColorBits, value);
}

void TOGLView::SetAlphaBits(int value) {
  if (value >= 0 && value <= 255) UpdateFormat(formatRequest_.AlphaBits, value);
}

void TOGLView::SetDepthBits(int value) {
  if (value >= 0 && value <= 255) UpdateFormat(formatRequest_.DepthBits, value);
}

void TOGLView::SetStencilBits(int value) {
  if (value >= 0 && value <= 255) UpdateFormat(formatRequest_.StencilBits, value);
}

void TOGLView::SetSamples(int value) {
  if (value >= 0 && value <= 255) UpdateFormat(formatRequest_.Samples, value);
}

void TOGLView::SetSRGB(bool value) { UpdateFormat(formatRequest_.SRGB, value); }

void TOGLView::SetDoubleBuffered(bool value) { UpdateFormat(formatRequest_.DoubleBuffered, value); }

void TOGLView::SetContextMajor(int value) {
  if (value >= 1) UpdateFormat(formatRequest_.ContextMajor, value);
}

void TOGLView::SetContextMinor(int value) {
  if (value >= 0) UpdateFormat(formatRequest_.ContextMinor, value);
}

void TOGLView::SetContextProfile(TContextProfile value) { UpdateFormat(formatRequest_.ContextProfile, value); }

void TOGLView::SetDebugContext(bool value) { UpdateFormat(formatRequest_.DebugContext, value); }

void TOGLView::SetSwapInterval(int value) {
  if (value == kSwapIntervalNotAsked) {
    UpdateFormat(formatRequest_.SwapInterval, std::optional<int>());
  } else if (value >= -1) {
    UpdateFormat(formatRequest_.SwapInterval, std::optional<int>(value));
  }
}

void TOGLView::SetShareWith(TOGLView* value) {
  if (value == this) return;
  if (value != nullptr) value->FreeNotification(this);
  UpdateFormat(shareWith_, value);
}

void TOGLView::SetFormatFallback(bool value) { UpdateFormat(formatFallback_, value); }

void TOGLView::SetContextGroup(std::string value) { UpdateFormat(contextGroup_, std::move(value)); }

void TOGLView::SetColorAmbient(const plat::TPersistent* value) { colorAmbient_->CopyFrom(value); }

void TOGLView::SetAntialiasing(bool value) { Update(antialiasing_, value); }

void TOGLView::SetBackgroundColor(plat::TColor value) { Update(backgroundColor_, value); }

void TOGLView::SetCoordinates(const plat::TPersistent* value) { coordinates_->CopyFrom(value); }

void TOGLView::SetCamera(TOGLCamera* camera) {
  FollowCameraChanges(false);
  camera_ = camera;
  FollowCameraChanges(followCamera_);
  if (camera != nullptr) {
    camera->SetOnChange(plat::TNotifyEvent::Bind<&TOGLView::PropertyChanged>(this));
    // Both ends hear of the other's destruction: this view drops the camera, the camera
    // drops a listener that is gone.
    camera->FreeNotification(this);
  }
  PropertyChanged(this);
}

void TOGLView::SetFollowCamera(bool value) {
  if (value == followCamera_) return;
  followCamera_ = value;
  FollowCameraChanges(value);
}

void TOGLView::FollowCameraChanges(bool follow) {
  if (camera_ == nullptr) return;
  const auto listener = plat::TNotifyEvent::Bind<&TOGLView::PropertyChanged>(this);
  if (follow) {
    camera_->AddFollower(listener);
  } else {
    camera_->RemoveFollower(listener);
  }
}

void TOGLView::SetCullFace(TCullFace value) { Update(cullFace_, value); }

void TOGLView::SetDithering(bool value) { Update(dithering_, value); }

void TOGLView::SetFog(const plat::TPersistent* value) { fog_->CopyFrom(value); }

void TOGLView::SetLighting(bool value) { Update(lighting_, value); }

void TOGLView::SetPerspectiveCorrection(TQuality value) { Update(perspectiveCorrection_, value); }

void TOGLView::SetPolygonMode(TPolygonMode value) { Update(polygonMode_, value); }

void TOGLView::SetShadeModel(TShadeModel value) { Update(shadeModel_, value); }

void TOGLView::PropertyChanged(plat::TObject* /*sender*/) { Redraw(); }

void TOGLView::Notification(plat::TComponent* component, plat::TOperation operation) {
  Inherited::Notification(component, operation);
  // The shared objects live on in this view's context; only the reference goes.
  if (operation == plat::TOperation::opRemove && component == shareWith_) shareWith_ = nullptr;
  if (operation != plat::TOperation::opRemove || component != camera_) return;
  camera_ = nullptr;
  // The next frame shows the background only instead of reading a camera that is gone.
  if (HasRenderContext()) Redraw();
}

}  // namespace ogl
