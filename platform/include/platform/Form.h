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
  [[nodiscard]] TNotifyEvent OnCreate() const { return onCreate_; }
  void SetOnCreate(TNotifyEvent e) { onCreate_ = e; }
  // The form's own key handlers hear the keys of its controls first (see TWinControl).
  [[nodiscard]] bool KeyPreview() const { return keyPreview_; }
  void SetKeyPreview(bool value) { keyPreview_ = value; }
  // The control that has, or last had, the focus in the form. Set before the form is shown,
  // it gets the focus when the form appears; without one, the first control in tab order
  // with TabStop does.
  [[nodiscard]] TWinControl* ActiveControl() const;
  void SetActiveControl(TWinControl* control);

  void Show();
  void Hide();
  // Asks the form to close; closing the main form ends the application's loop.
  void Close();

  void BeforeDestruction() override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CloseRequested() override { Close(); }

 private:
  void FocusFirstControl();

 private:
  std::string caption_;
  std::unique_ptr<TFont> font_;
  int pixelsPerInch_ = 96;
  int textHeight_ = 13;
  TNotifyEvent onCreate_;
  bool keyPreview_ = false;

  friend class TApplication;
};

}  // namespace plat
