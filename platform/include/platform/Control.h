// Controls: TControl (bounds, colour, visibility), TWinControl (a native window created on
// demand, its hooks and messages) and TCustomControl (a control that paints itself).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Cursors.h"
#include "platform/Event.h"
#include "platform/Layout.h"
#include "platform/Types.h"

namespace plat {

class TWinControl;
class TInputListener;

enum TAlign : unsigned char { alNone, alTop, alBottom, alLeft, alRight, alClient };
extern const EnumType kAlignType;

class TControl : public TComponent {
  PLAT_CLASS(TControl, TComponent)

 public:
  explicit TControl(TComponent* owner);
  ~TControl() override;

  [[nodiscard]] TWinControl* Parent() const { return parent_; }
  virtual void SetParent(TWinControl* parent);
  [[nodiscard]] TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* parent) override;

  [[nodiscard]] int Left() const { return left_; }
  [[nodiscard]] int Top() const { return top_; }
  [[nodiscard]] int Width() const { return width_; }
  [[nodiscard]] int Height() const { return height_; }
  void SetLeft(int value) { SetBounds(value, top_, width_, height_); }
  void SetTop(int value) { SetBounds(left_, value, width_, height_); }
  void SetWidth(int value) { SetBounds(left_, top_, value, height_); }
  void SetHeight(int value) { SetBounds(left_, top_, width_, value); }
  virtual void SetBounds(int left, int top, int width, int height);
  [[nodiscard]] virtual int ClientWidth() const { return width_; }
  [[nodiscard]] virtual int ClientHeight() const { return height_; }

  [[nodiscard]] TColor Color() const { return color_; }
  void SetColor(TColor color);
  [[nodiscard]] bool ParentColor() const { return parentColor_; }
  // Color is stored only while the control does not take its colour from its parent.
  [[nodiscard]] bool ColorStored() const { return !parentColor_; }
  void SetParentColor(bool value);
  [[nodiscard]] bool Visible() const { return visible_; }
  virtual void SetVisible(bool visible);
  [[nodiscard]] bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool enabled);
  [[nodiscard]] TAlign Align() const { return align_; }
  // An aligned control takes its place in the parent's client area (see TWinControl::Realign).
  void SetAlign(TAlign align);
  [[nodiscard]] TAnchors Anchors() const { return anchors_; }
  void SetAnchors(TAnchors anchors);
  [[nodiscard]] TSizeConstraints* Constraints() const { return constraints_.get(); }
  void SetConstraints(const TPersistent* value) { constraints_->CopyFrom(value); }
  [[nodiscard]] int Cursor() const { return cursor_; }
  // A TCursor (Cursors.h): the pointer's shape over the control.
  void SetCursor(int cursor);
  [[nodiscard]] const std::string& Hint() const { return hint_; }
  void SetHint(std::string_view hint) { hint_ = hint; }
  [[nodiscard]] int HelpContext() const { return helpContext_; }
  void SetHelpContext(int value) { helpContext_ = value; }

  [[nodiscard]] TNotifyEvent OnClick() const { return onClick_; }
  void SetOnClick(TNotifyEvent e) { onClick_ = e; }
  [[nodiscard]] TMouseEvent OnMouseDown() const { return onMouseDown_; }
  void SetOnMouseDown(TMouseEvent e) { onMouseDown_ = e; }
  [[nodiscard]] TMouseMoveEvent OnMouseMove() const { return onMouseMove_; }
  void SetOnMouseMove(TMouseMoveEvent e) { onMouseMove_ = e; }
  [[nodiscard]] TMouseEvent OnMouseUp() const { return onMouseUp_; }
  void SetOnMouseUp(TMouseEvent e) { onMouseUp_ = e; }
  // After the control's size has changed and its children have been laid out anew.
  [[nodiscard]] TNotifyEvent OnResize() const { return onResize_; }
  void SetOnResize(TNotifyEvent e) { onResize_ = e; }
  // Before the control's size changes: the handler may change the size or refuse it.
  [[nodiscard]] TCanResizeEvent OnCanResize() const { return onCanResize_; }
  void SetOnCanResize(TCanResizeEvent e) { onCanResize_ = e; }
  // The second press of a double click with the left button, just before its OnMouseDown.
  [[nodiscard]] TNotifyEvent OnDblClick() const { return onDblClick_; }
  void SetOnDblClick(TNotifyEvent e) { onDblClick_ = e; }
  [[nodiscard]] TNotifyEvent OnMouseEnter() const { return onMouseEnter_; }
  void SetOnMouseEnter(TNotifyEvent e) { onMouseEnter_ = e; }
  [[nodiscard]] TNotifyEvent OnMouseLeave() const { return onMouseLeave_; }
  void SetOnMouseLeave(TNotifyEvent e) { onMouseLeave_ = e; }
  // The vertical wheel and the horizontal one (positive to the right), 120 per notch; a turn
  // that no handler marks handled goes on to the parent, at the place in its client area.
  [[nodiscard]] TMouseWheelEvent OnMouseWheel() const { return onMouseWheel_; }
  void SetOnMouseWheel(TMouseWheelEvent e) { onMouseWheel_ = e; }
  [[nodiscard]] TMouseWheelEvent OnMouseWheelHorz() const { return onMouseWheelHorz_; }
  void SetOnMouseWheelHorz(TMouseWheelEvent e) { onMouseWheelHorz_ = e; }

  // Asks for the whole control to be repainted, with its background erased.
  virtual void Invalidate();

  // Multiplies position and size by numerator / denominator: both edges are scaled and
  // rounded (MulDiv), so that controls that touch go on touching. Constraints scale too.
  virtual void ChangeScale(int numerator, int denominator);

 protected:
  // Called when the parent's colour changed and this control takes its colour from it.
  virtual void ColorChanged() {}
  // Asks OnCanResize; false refuses the change. `width` and `height` may be changed.
  virtual bool CanResize(int& width, int& height);
  // Runs OnResize.
  virtual void Resize();
  // The size changed: a window control lays out its children, then Resize runs.
  virtual void SizeChanged() { Resize(); }
  // Stores new bounds; a window control also moves its native window.
  virtual void PlaceBounds(int left, int top, int width, int height);
  // What follows new bounds: anchor rules, the size-change hooks, the parent's layout.
  void BoundsPlaced(bool resized);
  // OnCanResize and the constraints applied to a proposed size; false when refused.
  bool CheckNewSize(int& width, int& height);
  // Remembers the distances to the parent's edges that the anchors keep.
  void UpdateAnchorRules();
  // The constraints changed: the size is checked against them again.
  virtual void ConstraintsChanged();
  // Called when Cursor changed.
  virtual void CursorChanged() {}

 private:
  TWinControl* parent_ = nullptr;
  int left_ = 0;
  int top_ = 0;
  int width_ = 0;
  int height_ = 0;
  TColor color_ = clWindow;
  bool parentColor_ = false;
  bool visible_ = true;
  bool enabled_ = true;
  TAlign align_ = alNone;
  TAnchors anchors_ = kDefaultAnchors;
  std::unique_ptr<TSizeConstraints> constraints_;
  // The parent's client size and this control's bounds when the anchors were last taken.
  struct AnchorRule {
    bool valid = false;
    int parentWidth = 0;
    int parentHeight = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
  } anchorRule_;
  bool anchoring_ = false;  // the parent's anchor layout is moving this control
  int cursor_ = 0;
  std::string hint_;
  int helpContext_ = 0;
  TNotifyEvent onClick_;
  TMouseEvent onMouseDown_;
  TMouseMoveEvent onMouseMove_;
  TMouseEvent onMouseUp_;
  TNotifyEvent onDblClick_;
  TNotifyEvent onMouseEnter_;
  TNotifyEvent onMouseLeave_;
  TMouseWheelEvent onMouseWheel_;
  TMouseWheelEvent onMouseWheelHorz_;
  TNotifyEvent onResize_;
  TCanResizeEvent onCanResize_;

  void ConstraintsChangedHandler(TObject* /*sender*/) { ConstraintsChanged(); }
  void RequestAlign();
  // Follows the parent's new client size as the anchors say.
  void AnchorTo(int parentWidth, int parentHeight);

  friend class TWinControl;
};

// The record that the window-creation-parameters hook fills before a native window is made.
struct TCreateParams {
  std::string Caption;
  std::uint32_t Style = 0;
  std::uint32_t ExStyle = 0;
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;
  HWND WndParent = 0;
  std::uint32_t WindowClassStyle = 0;
  std::string WinClassName;
};

class TWinControl : public TControl {
  PLAT_CLASS(TWinControl, TControl)

 public:
  explicit TWinControl(TComponent* owner);
  ~TWinControl() override;

  // The native window, created on demand (the parent's first) when it does not exist yet.
  HWND Handle();
  [[nodiscard]] bool HandleAllocated() const { return handle_ != 0; }
  // The handle without creating it; 0 when there is no native window.
  [[nodiscard]] HWND WindowHandle() const { return handle_; }
  void HandleNeeded();
  void DestroyHandle();
  // Destroys the native window and makes a new one at once when it existed.
  void RecreateWnd();

  [[nodiscard]] const std::vector<TControl*>& Controls() const { return controls_; }
  [[nodiscard]] bool TabStop() const { return tabStop_; }
  void SetTabStop(bool value);
  [[nodiscard]] int TabOrder() const;
  void SetTabOrder(int value);
  [[nodiscard]] TNotifyEvent OnEnter() const { return onEnter_; }
  void SetOnEnter(TNotifyEvent e) { onEnter_ = e; }
  [[nodiscard]] TNotifyEvent OnExit() const { return onExit_; }
  void SetOnExit(TNotifyEvent e) { onExit_ = e; }

  // The keyboard. Key events come to the control with the focus: first to the OnKeyDown,
  // OnKeyUp or OnKeyPress of its form when the form has KeyPreview, then to its input
  // listeners (key down only), then to its own handler; a handler that sets Key to 0 stops
  // it there. A held key repeats OnKeyDown. Tab and Shift+Tab that no handler stopped move
  // the focus in tab order and type no character.
  [[nodiscard]] TKeyEvent OnKeyDown() const { return onKeyDown_; }
  void SetOnKeyDown(TKeyEvent e) { onKeyDown_ = e; }
  [[nodiscard]] TKeyEvent OnKeyUp() const { return onKeyUp_; }
  void SetOnKeyUp(TKeyEvent e) { onKeyUp_ = e; }
  // The typed character as a Unicode code point.
  [[nodiscard]] TKeyPressEvent OnKeyPress() const { return onKeyPress_; }
  void SetOnKeyPress(TKeyPressEvent e) { onKeyPress_ = e; }
  // Gives the control the keyboard focus (OnExit of the control that had it in the form,
  // then OnEnter of this one). Raises EInvalidOperation when it cannot take it. A press
  // focuses a control whose TabStop is set, and Tab reaches only those.
  void SetFocus();
  [[nodiscard]] bool Focused() const;
  // Whether the control and all its parents are visible and enabled.
  [[nodiscard]] bool CanFocus() const;
  // The control after `current` (or before it, going back) among those inside this one, in
  // tab order, wrapping round, that can take the focus and, when asked, have TabStop;
  // nullptr when there is none. `current` may be nullptr: then the search starts at an end.
  [[nodiscard]] TWinControl* FindNextControl(TWinControl* current, bool forward, bool checkTabStop) const;
  // Focuses FindNextControl(current, forward, checkTabStop), when there is one.
  void SelectNext(TWinControl* current, bool forward, bool checkTabStop);
  // Adds a listener that hears the control's input before its own handlers; see
  // InputListener.h. Adding one twice adds it once.
  void AddInputListener(TInputListener& listener);
  void RemoveInputListener(TInputListener& listener);
  void SetVisible(bool visible) override;
  void SetEnabled(bool enabled) override;
  [[nodiscard]] int ClientWidth() const override;
  [[nodiscard]] int ClientHeight() const override;
  void Invalidate() override;

  // The palette-change hook: hands the notification to the child controls and returns
  // whether any of them realised a palette.
  virtual bool PaletteChanged(bool foreground);

  void BeforeDestruction() override;

  // Lays out the children in the client area: the aligned ones in the order alTop,
  // alBottom, alLeft, alRight, alClient (each group in the order of its place), then the
  // anchored ones. Held while alignment is disabled or the control is being read, and run
  // once when that ends.
  void Realign();
  void DisableAlign() { ++alignDisabled_; }
  void EnableAlign();
  void ChangeScale(int numerator, int denominator) override;

 protected:
  void Loaded() override;
  void SizeChanged() override;
  void PlaceBounds(int left, int top, int width, int height) override;
  // The window-creation-parameters hook. The base fills the record.
  virtual void CreateParams(TCreateParams& params);
  // The create message: the native window exists and Handle() is known.
  virtual void WMCreate() {}
  // The destroy message: the window and its device context still exist.
  virtual void WMDestroy() {}
  // The default background erase: fills the client area with Color.
  virtual void EraseBackground(HDC dc);
  // Painting inside the begin/end-paint bracket; the base paints nothing.
  virtual void PaintWindow(HDC /*dc*/) {}
  virtual void CloseRequested() {}
  // The window system moved or resized the native window.
  virtual void BoundsChangedBySystem(int left, int top, int width, int height);
  // The native window is gone without DestroyHandle asking: another program or the window
  // system destroyed it, or its parent's window went. The handle is already 0.
  virtual void WindowDestroyedBySystem() {}
  // The window system minimised, maximised or restored the native window.
  virtual void WindowStateChangedBySystem(TWindowState /*state*/) {}
  // The native window went to a screen of `dpi` pixels per inch; see WindowSink.
  virtual void ResolutionChangedBySystem(int /*dpi*/, const TRect& /*suggested*/) {}
  void ColorChanged() override;
  void CursorChanged() override;
  // Of the outermost control: the control inside it that last had the focus, kept while the
  // window system gives the focus to another program; nullptr once that control goes.
  [[nodiscard]] TWinControl* FocusedChild() const { return focusedChild_; }
  void SetFocusedChild(TWinControl* child) { focusedChild_ = child; }

 private:
  class Sink;
  void CreateHandle();
  void InsertControl(TControl& control);
  void RemoveControl(TControl* control);
  void UpdateShowing();
  void PaintHandler();
  void AlignControls();
  // Takes the bounds that the window system gave the native window as the control's own.
  void AdoptNativeBounds();

  // What the window system reports of the user's input (ControlInput.cpp).
  void HandleMouseDown(TMouseButton button, TShiftState shift, int x, int y);
  void HandleMouseUp(TMouseButton button, TShiftState shift, int x, int y);
  void HandleMouseMove(TShiftState shift, int x, int y);
  void HandleMouseWheel(bool horizontal, int delta, TShiftState shift, int x, int y);
  void HandleMouseCrossing(bool entered);
  bool WheelHandled(bool horizontal, int delta, TShiftState shift, TPoint place);
  bool HandleKeyDown(unsigned short key, TShiftState shift);
  void HandleKeyUp(unsigned short key, TShiftState shift);
  void HandleChar(char32_t character);
  void HandleFocusChanged(bool focused);
  // The form whose key handlers hear this control's keys first, or nullptr.
  [[nodiscard]] TWinControl* PreviewingForm();
  [[nodiscard]] TWinControl* Root();
  void ForgetFocusedChild(const TControl* leaving);
  void AppendTabOrder(std::vector<TWinControl*>& list) const;
  template <class Call>
  void TellListeners(Call&& call);

  HWND handle_ = 0;
  bool destroyingHandle_ = false;  // DestroyHandle is taking the native window down
  std::unique_ptr<Sink> sink_;
  std::vector<TControl*> controls_;  // in insertion order
  std::vector<TWinControl*> tabList_;
  bool tabStop_ = false;
  int alignDisabled_ = 0;
  bool alignPending_ = false;
  bool aligning_ = false;
  TNotifyEvent onEnter_;
  TNotifyEvent onExit_;
  TKeyEvent onKeyDown_;
  TKeyEvent onKeyUp_;
  TKeyPressEvent onKeyPress_;
  TWinControl* focusedChild_ = nullptr;     // kept by the outermost control
  std::vector<TInputListener*> listeners_;  // in the order added; nullptr for one removed while they hear
  int listenersHearing_ = 0;
  unsigned buttonsDown_ = 0;  // pressed on this control, one bit per TMouseButton
  bool clicked_ = false;      // a left press that a release inside the control makes a click

  friend class TControl;
};

// The drawing surface bound to a control while it paints.
class TCanvas {
 public:
  [[nodiscard]] HDC Handle() const { return handle_; }
  void SetHandle(HDC dc) { handle_ = dc; }

 private:
  HDC handle_ = 0;
};

class TCustomControl : public TWinControl {
  PLAT_CLASS(TCustomControl, TWinControl)

 public:
  explicit TCustomControl(TComponent* owner);

  [[nodiscard]] TCanvas& Canvas() { return canvas_; }

 protected:
  // The paint hook, called for each paint request inside the begin/end-paint bracket with
  // the canvas bound to the paint context.
  virtual void Paint() {}
  void PaintWindow(HDC dc) override;

 private:
  TCanvas canvas_;
};

}  // namespace plat
