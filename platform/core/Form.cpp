// TForm and TFont: the top-level window and the font setting that its description carries.
#include "platform/Form.h"

#include "platform/Application.h"
#include "platform/Backend.h"
#include "platform/Exceptions.h"

namespace plat {

namespace {
// Describes the properties of a font and a top-level window, and carries a form from construction
// through showing and closing to destruction. A form starts hidden. Show makes it visible, which
// creates its native window if need be, and then hands the focus to a control; Close ends the
// application for the main form and only hides another one. A control chosen as active before the
// form can take the focus is remembered as the focused child until Show uses it.
constexpr std::string_view kFontStyleIdentifiers[] = {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};
}  // namespace

const EnumType kFontStyleType{"TFontStyle", kFontStyleIdentifiers};

const ClassInfo& TFont::StaticClass() {
  static constexpr PropertyInfo kProperties[] = {
      ColorProperty<&TFont::Color, &TFont::SetColor>("Color"),
      IntegerProperty<&TFont::Height, &TFont::SetHeight>("Height"),
      StringProperty<&TFont::Name, &TFont::SetName>("Name"),
      SetProperty<&TFont::Style, &TFont::SetStyle>("Style", kFontStyleType),
  };
  // Built on the first call; later calls return the same object, so its address stays fixed.
  static const ClassInfo info = DescribeClass<TFont>("TFont", kProperties);
  return info;
}

void TFont::CopyFrom(const TPersistent* source) {
  const auto* font = dynamic_cast<const TFont*>(source);
  // The cast yields null for a null source as well as for one of another class, and the inherited
  // copy deals with both.
  if (font == nullptr) {
    Inherited::CopyFrom(source);
    return;
  }
  color_ = font->color_;
  height_ = font->height_;
  name_ = font->name_;
  style_ = font->style_;
}

const ClassInfo& TForm::StaticClass() {
  static constexpr PropertyInfo kProperties[] = {
      StringProperty<&TForm::Caption, &TForm::SetCaption>("Caption"),
      ObjectProperty<&TForm::Font>("Font"),
      EventProperty<&TForm::OnCreate, &TForm::SetOnCreate>("OnCreate"),
      IntegerProperty<&TForm::PixelsPerInch, &TForm::SetPixelsPerInch>("PixelsPerInch"),
      IntegerProperty<&TForm::TextHeight, &TForm::SetTextHeight>("TextHeight"),
      BooleanProperty<&TForm::Scaled, &TForm::SetScaled>("Scaled", true),
      EnumProperty<&TForm::Position, &TForm::SetPosition>("Position", kPositionType, poDesigned),
      EnumProperty<&TForm::BorderStyle, &TForm::SetBorderStyle>("BorderStyle", kFormBorderStyleType, bsSizeable),
      EnumProperty<&TForm::WindowState, &TForm::SetWindowState>("WindowState", kWindowStateType, wsNormal),
      ObjectProperty<&TControl::Constraints>("Constraints"),
      EventProperty<&TControl::OnResize, &TControl::SetOnResize>("OnResize"),
      EventProperty<&TControl::OnCanResize, &TControl::SetOnCanResize>("OnCanResize"),
      BooleanProperty<&TForm::KeyPreview, &TForm::SetKeyPreview>("KeyPreview", false),
      EventProperty<&TControl::OnClick, &TControl::SetOnClick>("OnClick"),
      EventProperty<&TControl::OnMouseDown, &TControl::SetOnMouseDown>("OnMouseDown"),
      EventProperty<&TControl::OnMouseMove, &TControl::SetOnMouseMove>("OnMouseMove"),
      EventProperty<&TControl::OnMouseUp, &TControl::SetOnMouseUp>("OnMouseUp"),
  };
  static const ClassInfo info = DescribeClass<TForm>("TForm", kProperties);
  return info;
}

TForm::TForm(TComponent* owner) : TWinControl(owner), font_(std::make_unique<TFont>()) {
  // Visibility is off from the start, so that a new form stays off the screen until something
  // shows it.
  SetVisible(false);
  SetColor(clBtnFace);
  SetBounds(0, 0, 320, 240);
}

TForm::~TForm() = default;

void TForm::SetCaption(std::string_view caption) {
  caption_ = caption;
  // Without a window the stored caption is enough, since CreateParams hands it over when the
  // window is created.
  if (HandleAllocated()) CurrentBackend().SetNativeWindowText(WindowHandle(), caption_);
}

void TForm::Show() {
  const bool wasVisible = Visible();
  SetVisible(true);
  // Inside a host's window the focus stays where the host has it until the user clicks.
  if (!wasVisible && ParentWindow() == 0) FocusFirstControl();
}

TWinControl* TForm::ActiveControl() const { return FocusedChild(); }

void TForm::SetActiveControl(TWinControl* control) {
  // Climbs the parent chain until it meets this form. Null passes as a request for no active
  // control, while a control whose chain ends elsewhere is rejected.
  const TWinControl* inside = control;
  while (inside != nullptr && inside != this) inside = inside->Parent();
  if (control != nullptr && inside == nullptr) throw EInvalidOperation("The active control must be on the form");
  // Real focus needs a visible form with a window. Otherwise the choice is only stored, and
  // FocusFirstControl picks it up at the next Show.
  if (control != nullptr && Visible() && HandleAllocated()) {
    control->SetFocus();
  } else {
    SetFocusedChild(control);
  }
}

void TForm::FocusFirstControl() {
  TWinControl* target = FocusedChild();
  // A remembered control that cannot take the focus now gives way to the one that FindNextControl
  // finds.
  if (target == nullptr || !target->CanFocus()) target = FindNextControl(nullptr, true, true);
  // Not yet entered: the control hears OnEnter when the focus comes.
  SetFocusedChild(nullptr);
  if (target != nullptr) target->SetFocus();
}

void TForm::Hide() { SetVisible(false); }

void TForm::Close() {
  // The main form is not hidden here, only termination is requested. Any other form keeps its
  // object and can be shown again.
  if (Application != nullptr && Application->MainForm() == this) {
    Application->Terminate();
  } else {
    Hide();
  }
}

void TForm::BeforeDestruction() {
  // Marked as being destroyed first, then hidden, then its native windows go.
  TComponent::BeforeDestruction();
  Hide();
  Inherited::BeforeDestruction();
}

}  // namespace plat
