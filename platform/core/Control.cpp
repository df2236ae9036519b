// TControl and TCustomControl: bounds, colour, visibility, the parent link and self-painting.
#include "platform/Control.h"

#include <memory>
#include <string>

namespace plat {

namespace {
// Holds what controls share whether or not they have a window: published properties, colour,
// cursor, visibility and the link to a parent. Setters return early when nothing changes, and
// otherwise store the value before they call a hook or ask for a new layout. The parent's child
// list and the link to it change together through the parent's InsertControl and RemoveControl.
// TCustomControl adds painting by lending its canvas the device context for one Paint call.
constexpr std::string_view kAlignIdentifiers[] = {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"};
}  // namespace

const EnumType kAlignType{"TAlign", kAlignIdentifiers};

const ClassInfo& TControl::StaticClass() {
  static constexpr PropertyInfo kProperties[] = {
      IntegerProperty<&TControl::Left, &TControl::SetLeft>("Left"),
      IntegerProperty<&TControl::Top, &TControl::SetTop>("Top"),
      IntegerProperty<&TControl::Width, &TControl::SetWidth>("Width"),
      IntegerProperty<&TControl::Height, &TControl::SetHeight>("Height"),
      IntegerProperty<&TControl::Cursor, &TControl::SetCursor>("Cursor", 0),
      StringProperty<&TControl::Hint, &TControl::SetHint>("Hint"),
      IntegerProperty<&TControl::HelpContext, &TControl::SetHelpContext>("HelpContext", 0),
      // The base's older events (OnClick, OnMouseDown, ...) are published by the classes that
      // carry them, each in its own place; these, by every control.
      EventProperty<&TControl::OnDblClick, &TControl::SetOnDblClick>("OnDblClick"),
      EventProperty<&TControl::OnMouseEnter, &TControl::SetOnMouseEnter>("OnMouseEnter"),
      EventProperty<&TControl::OnMouseLeave, &TControl::SetOnMouseLeave>("OnMouseLeave"),
      EventProperty<&TControl::OnMouseWheel, &TControl::SetOnMouseWheel>("OnMouseWheel"),
      EventProperty<&TControl::OnMouseWheelHorz, &TControl::SetOnMouseWheelHorz>("OnMouseWheelHorz"),
  };
  static const ClassInfo info = DescribeClass<TControl>("TControl", kProperties);
  return info;
}

TControl::TControl(TComponent* owner) : TComponent(owner), constraints_(std::make_unique<TSizeConstraints>()) {
  // The constraints object belongs to this control and dies with it, so the handler bound to this
  // cannot outlive its target.
  constraints_->SetOnChange(TNotifyEvent::Bind<&TControl::ConstraintsChangedHandler>(this));
}

TControl::~TControl() {
  // Leaves the parent's child list, which would otherwise keep a dangling pointer for the next
  // alignment to follow.
  if (parent_ != nullptr) parent_->RemoveControl(this);
}

// The old parent lets go before the new one takes over, and the anchor rules are renewed last
// because they depend on the parent now in place. Null leaves the control without a parent.
void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  if (parent_ != nullptr) parent_->RemoveControl(this);
  if (parent != nullptr) parent->InsertControl(*this);
  UpdateAnchorRules();
}

TComponent* TControl::GetParentComponent() const { return parent_; }

// A component that is not a TWinControl casts to null, which detaches the control from its present
// parent.
void TControl::SetParentComponent(TComponent* parent) { SetParent(dynamic_cast<TWinControl*>(parent)); }

void TControl::SetColor(TColor color) {
  // Comes before the comparison: setting the very colour inherited from the parent must still end
  // the inheritance.
  parentColor_ = false;
  if (color == color_) return;
  color_ = color;
  ColorChanged();
  Invalidate();
}

// Turning this on copies the parent's colour at once; turning it off keeps the current colour.
void TControl::SetParentColor(bool value) {
  if (value == parentColor_) return;
  parentColor_ = value;
  if (value && parent_ != nullptr) {
    color_ = parent_->Color();
    Invalidate();
  }
}

void TControl::SetCursor(int cursor) {
  if (cursor == cursor_) return;
  cursor_ = cursor;
  CursorChanged();
}

void TControl::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  // Alignment passes over hidden children: hiding an alTop control 30 high gives its 30 rows to
  // the controls placed after it.
  RequestAlign();
}

void TControl::SetEnabled(bool enabled) { enabled_ = enabled; }

// Every control of this library has a window of its own (TWinControl), which repaints itself.
void TControl::Invalidate() {}

const ClassInfo& TCustomControl::StaticClass() {
  static const ClassInfo info = DescribeClass<TCustomControl>("TCustomControl", {});
  return info;
}

TCustomControl::TCustomControl(TComponent* owner) : TWinControl(owner) {}

void TCustomControl::PaintWindow(HDC dc) {
  // The canvas is unbound again even when the paint hook raises.
  struct Unbind {
    TCanvas& canvas;
    ~Unbind() { canvas.SetHandle(0); }
  } unbind{canvas_};
  // The guard already exists here, so no exit from this point on leaves the canvas holding dc
  // after the call.
  canvas_.SetHandle(dc);
  Paint();
}

}  // namespace plat
