// TForm: a top-level window, built from its window description or in code, and its font.
#pragma once

#include <string>

#include "platform/Control.h"
#include "platform/Export.h"

namespace plat {

// The styles of a font, one bit each in TFont::Style, and their identifiers in a description.
// @{
enum TFontStyle : unsigned char { fsBold, fsItalic, fsUnderline, fsStrikeOut };
extern OGLSCENE_API const EnumType kFontStyleType;
// @}

// The font setting of a form, as its description carries it.
class OGLSCENE_API TFont : public TPersistent {
  PLAT_CLASS(TFont, TPersistent)

 public:
  TFont() = default;
  // The font's colour, height (negative: in pixels) and name, as the description gives them.
  // @{
  [[nodiscard]] TColor Color() const { return color_; }
  void SetColor(TColor value) { color_ = value; }
  [[nodiscard]] int Height() const { return height_; }
  void SetHeight(int value) { height_ = value; }
  [[nodiscard]] const std::string& Name() const { return name_; }
  void SetName(std::string_view value) { name_ = value; }
  // @}
  // A set of TFontStyle, one bit per style.
  // @{
  [[nodiscard]] unsigned Style() const { return style_; }
  void SetStyle(unsigned value) { style_ = value; }
  // @}
  void CopyFrom(const TPersistent* source) override;

 private:
  TColor color_ = clWindowText;
  int height_ = -11;
  std::string name_ = "MS Sans Serif";
  unsigned style_ = 0;
};

// Where a form first appears: at its stored place, where the window system puts it, or in
// the middle of the screen's work area.
enum TPosition : unsigned char { poDesigned, poDefault, poScreenCenter };
// The frame of a form: none, a single line, a sizing frame, a dialog's frame, a tool window's
// small caption without and with a sizing frame.
enum TFormBorderStyle : unsigned char { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
// The identifiers of TPosition, TFormBorderStyle and TWindowState in descriptions.
// @{
extern OGLSCENE_API const EnumType kPositionType;
extern OGLSCENE_API const EnumType kFormBorderStyleType;
extern OGLSCENE_API const EnumType kWindowStateType;
// @}

// A top-level window. TApplication::CreateForm makes one, from its description or as its
// constructor builds it.
class OGLSCENE_API TForm : public TWinControl {
  PLAT_CLASS(TForm, TWinControl)

 public:
  // An empty, hidden window; TApplication::CreateForm then applies its description, if any.
  explicit TForm(TComponent* owner);
  ~TForm() override;

  // The title of the window.
  // @{
  [[nodiscard]] const std::string& Caption() const { return caption_; }
  void SetCaption(std::string_view caption);
  // @}
  // The form's font, owned by the form.
  [[nodiscard]] TFont* Font() const { return font_.get(); }
  // The resolution and text height the form was laid out at, as a description gives them or
  // the constructor sets them; a form built in code is laid out at 96 pixels per inch unless
  // it sets another. Stored as given.
  // @{
  [[nodiscard]] int PixelsPerInch() const { return pixelsPerInch_; }
  void SetPixelsPerInch(int value) { pixelsPerInch_ = value; }
  [[nodiscard]] int TextHeight() const { return textHeight_; }
  void SetTextHeight(int value) { textHeight_ = value; }
  // @}
  // Whether the form is scaled to a screen of higher resolution than PixelsPerInch: once it
  // is built (from its description or by its constructor, through TApplication::CreateForm)
  // and when it moves to another screen. On at first; a form that sizes itself in device
  // pixels turns it off.
  // @{
  [[nodiscard]] bool Scaled() const { return scaled_; }
  void SetScaled(bool value) { scaled_ = value; }
  // @}
  // Where the form first appears, its frame, its state and the full-screen switch.
  // @{
  [[nodiscard]] TPosition Position() const { return position_; }
  void SetPosition(TPosition value) { position_ = value; }
  [[nodiscard]] TFormBorderStyle BorderStyle() const { return borderStyle_; }
  // A change re-creates the window, whose frame the window system chose when it was made.
  void SetBorderStyle(TFormBorderStyle value);
  [[nodiscard]] TWindowState WindowState() const { return windowState_; }
  void SetWindowState(TWindowState value);
  // Covers the whole screen without a frame, or comes back to the bounds it had.
  [[nodiscard]] bool FullScreen() const { return fullScreen_; }
  void SetFullScreen(bool value);
  // @}
  // Called once by CreateForm, after the description is applied and before the window shows.
  // @{
  [[nodiscard]] TNotifyEvent OnCreate() const { return onCreate_; }
  void SetOnCreate(TNotifyEvent e) { onCreate_ = e; }
  // @}
  // The form's own key handlers hear the keys of its controls first (see TWinControl); off
  // at first.
  // @{
  [[nodiscard]] bool KeyPreview() const { return keyPreview_; }
  void SetKeyPreview(bool value) { keyPreview_ = value; }
  // @}
  // The control that has, or last had, the focus in the form; nullptr at first. Set on a
  // shown form, it takes the focus at once; set before, it gets the focus when the form
  // appears, or, when there is none or it cannot take it then, the first control in tab
  // order with TabStop does. Raises EInvalidOperation for a control that is not on the form,
  // or one that cannot take the focus on a shown form; nullptr forgets it and leaves the
  // focus where it is.
  // @{
  [[nodiscard]] TWinControl* ActiveControl() const;
  void SetActiveControl(TWinControl* control);
  // @}

  // Shows or hides the window.
  // @{
  void Show();
  void Hide();
  // @}
  // Asks the form to close; closing the main form ends the application's loop.
  void Close();

  // Hides the window before its native windows go.
  void BeforeDestruction() override;

 protected:
  // A top-level window with a caption and a frame, whose close box calls Close.
  // @{
  void CreateParams(TCreateParams& params) override;
  void CloseRequested() override { Close(); }
  // A form whose window another program destroyed closes, as if the user had asked.
  void WindowDestroyedBySystem() override { Close(); }
  // @}
  // Gives the new window the form's constraints, state and full-screen switch.
  void WMCreate() override;
  // Scales the form to the screen's resolution (ScaleToScreen), then lays it out.
  void Loaded() override;
  // Passes the constraints on to the window system as well.
  void ConstraintsChanged() override;
  // Keeps the state the user gave the window (minimised, maximised, restored).
  void WindowStateChangedBySystem(TWindowState state) override { windowState_ = state; }
  // Scales the form to the new screen's resolution (never below the stored one).
  void ResolutionChangedBySystem(int dpi, const TRect& suggested) override;

 private:
  std::string caption_;
  std::unique_ptr<TFont> font_;
  int pixelsPerInch_ = 96;
  int textHeight_ = 13;
  // The resolution that the form was laid out at: geometry is never scaled below it.
  int designPixelsPerInch_ = 96;
  bool scaled_ = true;
  TPosition position_ = poDesigned;
  TFormBorderStyle borderStyle_ = bsSizeable;
  TWindowState windowState_ = wsNormal;
  bool fullScreen_ = false;
  TNotifyEvent onCreate_;
  bool keyPreview_ = false;

  // Takes PixelsPerInch as the resolution the form was laid out at, and scales it up to the
  // screen's when that is higher and the form is Scaled.
  void ScaleToScreen();
  // Scales geometry, font and text height from PixelsPerInch to `target` pixels per inch.
  void ScaleTo(int target);
  void SendConstraints();
  void FocusFirstControl();

  friend class TApplication;
};

}  // namespace plat
