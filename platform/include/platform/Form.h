// TForm: a top-level window built from its window description, and its font.
#pragma once

#include <string>

#include "platform/Control.h"

namespace plat {

enum TFontStyle : unsigned char { fsBold, fsItalic, fsUnderline, fsStrikeOut };
extern const EnumType kFontStyleType;

class TFont : public TPersistent {
  PLAT_CLASS(TFont, TPersistent)

 public:
  TFont() = default;
  [[nodiscard]] TColor Color() const { return color_; }
  void SetColor(TColor value) { color_ = value; }
  [[nodiscard]] int Height() const { return height_; }
  void SetHeight(int value) { height_ = value; }
  [[nodiscard]] const std::string& Name() const { return name_; }
  void SetName(std::string_view value) { name_ = value; }
  // A set of TFontStyle, one bit per style.
  [[nodiscard]] unsigned Style() const { return style_; }
  void SetStyle(unsigned value) { style_ = value; }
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
extern const EnumType kPositionType;
enum TFormBorderStyle : unsigned char { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
extern const EnumType kFormBorderStyleType;
extern const EnumType kWindowStateType;

class TForm : public TWinControl {
  PLAT_CLASS(TForm, TWinControl)

 public:
  // An empty, hidden window; TApplication::CreateForm then applies its description.
  explicit TForm(TComponent* owner);
  ~TForm() override;

  [[nodiscard]] const std::string& Caption() const { return caption_; }
  void SetCaption(std::string_view caption);
  [[nodiscard]] TFont* Font() const { return font_.get(); }
  [[nodiscard]] int PixelsPerInch() const { return pixelsPerInch_; }
  void SetPixelsPerInch(int value) { pixelsPerInch_ = value; }
  [[nodiscard]] int TextHeight() const { return textHeight_; }
  void SetTextHeight(int value) { textHeight_ = value; }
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
  [[nodiscard]] TNotifyEvent OnCreate() const { return onCreate_; }
  void SetOnCreate(TNotifyEvent e) { onCreate_ = e; }

  void Show();
  void Hide();
  // Asks the form to close; closing the main form ends the application's loop.
  void Close();

  void BeforeDestruction() override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CloseRequested() override { Close(); }
  void WMCreate() override;
  // Scales the form to the screen's resolution, then lays it out.
  void Loaded() override;
  void ConstraintsChanged() override;
  void WindowStateChangedBySystem(TWindowState state) override { windowState_ = state; }
  void ResolutionChangedBySystem(int dpi, const TRect& suggested) override;

 private:
  std::string caption_;
  std::unique_ptr<TFont> font_;
  int pixelsPerInch_ = 96;
  int textHeight_ = 13;
  // The resolution that the description was laid out at: geometry is never scaled below it.
  int designPixelsPerInch_ = 96;
  TPosition position_ = poDesigned;
  TFormBorderStyle borderStyle_ = bsSizeable;
  TWindowState windowState_ = wsNormal;
  bool fullScreen_ = false;
  TNotifyEvent onCreate_;

  // Scales geometry, font and text height from PixelsPerInch to `target` pixels per inch.
  void ScaleTo(int target);
  void SendConstraints();

  friend class TApplication;
};

}  // namespace plat
