// TForm as a top-level window: its frame (BorderStyle), first place (Position), state,
// the full-screen switch, the constraints that the window system keeps, and the resolution
// scaling of a form, read from a description or built in code.
#include <algorithm>

#include "platform/Backend.h"
#include "platform/Form.h"

namespace plat {
namespace {

// Turns a form's settings into a native top-level window and keeps the two in step. CreateParams
// supplies the frame and first place before the window exists, and WMCreate then sends the limits,
// state and full-screen mode. The setters store their value first, so one set without a window
// takes effect at creation. Scaling runs through ScaleTo, after loading and again when the system
// reports another resolution, with pixelsPerInch_ recording the scale that the geometry currently
// has.
constexpr std::string_view kPositionIdentifiers[] = {"poDesigned", "poDefault", "poScreenCenter"};
constexpr std::string_view kBorderStyleIdentifiers[] = {"bsNone",   "bsSingle",     "bsSizeable",
                                                        "bsDialog", "bsToolWindow", "bsSizeToolWin"};
constexpr std::string_view kWindowStateIdentifiers[] = {"wsNormal", "wsMinimized", "wsMaximized"};

struct FrameStyle {
  std::uint32_t style;
  std::uint32_t exStyle;
};

FrameStyle StyleOf(TFormBorderStyle border) {
  constexpr std::uint32_t kCaption = WS_CAPTION | WS_SYSMENU;
  switch (border) {
    case bsNone:
      return {WS_POPUP, 0};
    case bsSingle:
      return {kCaption | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 0};
    case bsDialog:
      return {WS_POPUP | kCaption, WS_EX_DLGMODALFRAME};
    case bsToolWindow:
      return {kCaption, WS_EX_TOOLWINDOW};
    case bsSizeToolWin:
      return {kCaption | WS_THICKFRAME, WS_EX_TOOLWINDOW};
    // Covers bsSizeable and any value without a case of its own.
    default:
      return {WS_OVERLAPPEDWINDOW, 0};
  }
}

}  // namespace

const EnumType kPositionType{"TPosition", kPositionIdentifiers};
const EnumType kFormBorderStyleType{"TFormBorderStyle", kBorderStyleIdentifiers};
const EnumType kWindowStateType{"TWindowState", kWindowStateIdentifiers};

void TForm::CreateParams(TCreateParams& params) {
  Inherited::CreateParams(params);
  // Inside a host's window the form is a plain child there: the host's frame is the frame.
  if (params.ForeignParent != 0) {
    params.Style |= WS_CLIPCHILDREN;
    return;
  }
  params.Caption = caption_;
  const FrameStyle frame = StyleOf(borderStyle_);
  params.Style = frame.style | WS_CLIPCHILDREN;
  params.ExStyle = frame.exStyle;
  params.WndParent = 0;
  if (position_ == poDefault) {
    params.X = CW_USEDEFAULT;
  } else if (position_ == poScreenCenter) {
    const TRect area = CurrentBackend().ScreenWorkArea();
    params.X = area.Left + (area.Right - area.Left - Width()) / 2;
    params.Y = area.Top + (area.Bottom - area.Top - Height()) / 2;
  }
}

void TForm::WMCreate() {
  SendConstraints();
  if (windowState_ != wsNormal) CurrentBackend().SetNativeWindowState(WindowHandle(), windowState_);
  if (fullScreen_) CurrentBackend().SetNativeFullScreen(WindowHandle(), true);
}

void TForm::SetBorderStyle(TFormBorderStyle value) {
  if (value == borderStyle_) return;
  borderStyle_ = value;
  // The frame is a creation parameter, so an existing window is destroyed and made anew.
  RecreateWnd();
}

void TForm::SetWindowState(TWindowState value) {
  if (value == windowState_) return;
  windowState_ = value;
  if (HandleAllocated()) CurrentBackend().SetNativeWindowState(WindowHandle(), value);
}

void TForm::SetFullScreen(bool value) {
  if (value == fullScreen_) return;
  fullScreen_ = value;
  if (HandleAllocated()) CurrentBackend().SetNativeFullScreen(WindowHandle(), value);
}

void TForm::ConstraintsChanged() {
  Inherited::ConstraintsChanged();
  // Sent after the inherited step has fitted the form's own size to the new limits.
  SendConstraints();
}

void TForm::SendConstraints() {
  if (!HandleAllocated()) return;
  const TSizeConstraints& c = *Constraints();
  CurrentBackend().SetNativeWindowConstraints(WindowHandle(), TSize{c.MinWidth(), c.MinHeight()},
                                              TSize{c.MaxWidth(), c.MaxHeight()});
}

void TForm::Loaded() {
  ScaleToScreen();
  Inherited::Loaded();
}

// Only up: a screen of lower resolution than the form's keeps its pixel geometry.
void TForm::ScaleToScreen() {
  designPixelsPerInch_ = pixelsPerInch_;
  if (!scaled_ || !BackendInstalled() || pixelsPerInch_ <= 0) return;
  const int screen = CurrentBackend().ScreenResolution();
  if (screen > pixelsPerInch_) ScaleTo(screen);
}

void TForm::ScaleTo(int target) {
  // Kept because pixelsPerInch_ changes at the end, and it must be above 0 as the divisor, which
  // both callers check. From 96 to 144, a right edge at 320 goes to 480 and a font height of -11
  // to -17.
  const int from = pixelsPerInch_;
  ChangeScale(target, from);
  font_->SetHeight(MulDiv(font_->Height(), target, from));
  textHeight_ = MulDiv(textHeight_, target, from);
  pixelsPerInch_ = target;
}

void TForm::ResolutionChangedBySystem(int dpi, const TRect& suggested) {
  const int target = std::max(dpi, designPixelsPerInch_);
  if (!scaled_ || target == pixelsPerInch_ || pixelsPerInch_ <= 0) return;
  DisableAlign();
  ScaleTo(target);
  SetBounds(suggested.Left, suggested.Top, Width(), Height());
  EnableAlign();
}

}  // namespace plat
