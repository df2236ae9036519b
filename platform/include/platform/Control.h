// Controls: TControl (bounds, colour, visibility), TWinControl (a native window created on
// demand, its hooks and messages) and TCustomControl (a control that paints itself).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Cursors.h"
#include "platform/Event.h"
#include "platform/Export.h"
#include "platform/Layout.h"
#include "platform/Types.h"

namespace plat {

class TWinControl;
class TInputListener;

// How a control takes its place in its parent's client area: where its bounds say, along
// the top, bottom, left or right edge (keeping its height or width), or in all that the
// others leave; and their identifiers in a description.
// @{
enum TAlign : unsigned char { alNone, alTop, alBottom, alLeft, alRight, alClient };
extern OGLSCENE_API const EnumType kAlignType;
// @}

// What every control has: bounds in its parent, colour, visibility, alignment and anchors,
// the pointer's shape and the mouse events. The controls of this library are TWinControls,
// each with a native window of its own.
class OGLSCENE_API TControl : public TComponent {
  PLAT_CLASS(TControl, TComponent)

 public:
  // A control owned by `owner`, without a parent: at 0, 0 with no size, visible, enabled,
  // clWindow.
  explicit TControl(TComponent* owner);
  ~TControl() override;

  // The window control that shows this one; nullptr (the default) for none. Setting it
  // moves the control from the old parent's controls and tab order to the end of the new
  // one's: a window control that leaves a parent loses its native window, and one that joins
  // a parent whose window exists gets its own at once, shown when visible.
  // @{
  [[nodiscard]] TWinControl* Parent() const { return parent_; }
  virtual void SetParent(TWinControl* parent);
  // @}
  [[nodiscard]] TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* parent) override;

  // The bounds in pixels, 0 at first: a child's in its parent's client area, a top-level
  // window's outer bounds on the screen. Each setter changes one of them through SetBounds.
  // @{
  [[nodiscard]] int Left() const { return left_; }
  [[nodiscard]] int Top() const { return top_; }
  [[nodiscard]] int Width() const { return width_; }
  [[nodiscard]] int Height() const { return height_; }
  void SetLeft(int value) { SetBounds(value, top_, width_, height_); }
  void SetTop(int value) { SetBounds(left_, value, width_, height_); }
  void SetWidth(int value) { SetBounds(left_, top_, value, height_); }
  void SetHeight(int value) { SetBounds(left_, top_, width_, value); }
  // @}
  // Moves and resizes the control. A new size goes through OnCanResize and Constraints
  // first: a refused one keeps the old size, though the place still changes. Bounds that do
  // not change do nothing. A window control moves its native window and keeps the bounds
  // that the window system holds; a new size lays the children out again and then calls
  // OnResize, and an aligned control's parent lays out its children again.
  virtual void SetBounds(int left, int top, int width, int height);
  // The size of the client area: the control's own size, or, once a window control has its
  // native window, that window's client area (a form's without its frame).
  // @{
  [[nodiscard]] virtual int ClientWidth() const { return width_; }
  [[nodiscard]] virtual int ClientHeight() const { return height_; }
  // @}

  // The background colour, clWindow at first (a form's clBtnFace). Setting it clears
  // ParentColor, repaints the control and passes the colour on to the children that take
  // their parent's.
  // @{
  [[nodiscard]] TColor Color() const { return color_; }
  void SetColor(TColor color);
  // @}
  // Whether the control takes its parent's colour and follows it; off at first. Switched on,
  // it takes the parent's colour at once.
  // @{
  [[nodiscard]] bool ParentColor() const { return parentColor_; }
  // Color is stored only while the control does not take its colour from its parent.
  [[nodiscard]] bool ColorStored() const { return !parentColor_; }
  void SetParentColor(bool value);
  // @}
  // Whether the control is shown; on at first (a form is hidden until Show). Shown, a window
  // control whose parent has its window (or that has no parent) makes its own window and
  // shows it with its children; hidden, the window is hidden and kept. An aligned control's
  // parent lays out its children again.
  // @{
  [[nodiscard]] bool Visible() const { return visible_; }
  virtual void SetVisible(bool visible);
  // @}
  // Whether the control is enabled; on at first. A control that is disabled, or inside a
  // disabled parent, cannot take the focus (CanFocus); its native window carries WS_DISABLED.
  // @{
  [[nodiscard]] bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool enabled);
  // @}
  // How the control takes its place in the parent's client area; alNone at first. See
  // TWinControl::Realign; the anchors of an aligned control are not used.
  // @{
  [[nodiscard]] TAlign Align() const { return align_; }
  void SetAlign(TAlign align);
  // @}
  // The parent's edges that the control keeps its distances to when the parent's client
  // area changes size; kDefaultAnchors (left and top) at first. Anchored to both edges of an
  // axis, the control stretches; to neither, its centre keeps its place in proportion.
  // Setting them takes the present distances as those to keep.
  // @{
  [[nodiscard]] TAnchors Anchors() const { return anchors_; }
  void SetAnchors(TAnchors anchors);
  // @}
  // The smallest and largest size the control may take, owned by the control and changed in
  // place. The setter copies another TSizeConstraints in (EConvertError for another class);
  // a change applies them to the present size at once.
  // @{
  [[nodiscard]] TSizeConstraints* Constraints() const { return constraints_.get(); }
  void SetConstraints(const TPersistent* value) { constraints_->CopyFrom(value); }
  // @}
  // A TCursor (Cursors.h): the pointer's shape over the control; crDefault at first.
  // @{
  [[nodiscard]] int Cursor() const { return cursor_; }
  void SetCursor(int cursor);
  // @}
  // A hint text and a help-context number, empty and 0 at first, read and written with the
  // description for the program's own use: the library shows no hint and no help.
  // @{
  [[nodiscard]] const std::string& Hint() const { return hint_; }
  void SetHint(std::string_view hint) { hint_ = hint; }
  [[nodiscard]] int HelpContext() const { return helpContext_; }
  void SetHelpContext(int value) { helpContext_ = value; }
  // @}

  // A left press and release on the control, the release inside it, just before the
  // release's OnMouseUp. The second press of a double click makes no click (see OnDblClick).
  // @{
  [[nodiscard]] TNotifyEvent OnClick() const { return onClick_; }
  void SetOnClick(TNotifyEvent e) { onClick_ = e; }
  // @}
  // A button went down on the control, at a place in its client pixels. The control then
  // has the pointer's capture until the last button pressed on it is released, and a
  // control with TabStop that can take the focus takes it first. The input listeners hear
  // the press before this handler.
  // @{
  [[nodiscard]] TMouseEvent OnMouseDown() const { return onMouseDown_; }
  void SetOnMouseDown(TMouseEvent e) { onMouseDown_ = e; }
  // @}
  // The pointer moved over the control, or anywhere while a button pressed on it is down;
  // the place in its client pixels.
  // @{
  [[nodiscard]] TMouseMoveEvent OnMouseMove() const { return onMouseMove_; }
  void SetOnMouseMove(TMouseMoveEvent e) { onMouseMove_ = e; }
  // @}
  // A button went up over the control, or anywhere for a button pressed on it; the place in
  // its client pixels, outside the client area too.
  // @{
  [[nodiscard]] TMouseEvent OnMouseUp() const { return onMouseUp_; }
  void SetOnMouseUp(TMouseEvent e) { onMouseUp_ = e; }
  // @}
  // After the control's size has changed and its children have been laid out anew.
  // @{
  [[nodiscard]] TNotifyEvent OnResize() const { return onResize_; }
  void SetOnResize(TNotifyEvent e) { onResize_ = e; }
  // @}
  // Before the control's size changes: the handler may change the size or refuse it.
  // @{
  [[nodiscard]] TCanResizeEvent OnCanResize() const { return onCanResize_; }
  void SetOnCanResize(TCanResizeEvent e) { onCanResize_ = e; }
  // @}
  // The second press of a double click with the left button, just before its OnMouseDown.
  // @{
  [[nodiscard]] TNotifyEvent OnDblClick() const { return onDblClick_; }
  void SetOnDblClick(TNotifyEvent e) { onDblClick_ = e; }
  // @}
  // The pointer came over the control's window itself (not over one of its children), and
  // went from it.
  // @{
  [[nodiscard]] TNotifyEvent OnMouseEnter() const { return onMouseEnter_; }
  void SetOnMouseEnter(TNotifyEvent e) { onMouseEnter_ = e; }
  [[nodiscard]] TNotifyEvent OnMouseLeave() const { return onMouseLeave_; }
  void SetOnMouseLeave(TNotifyEvent e) { onMouseLeave_ = e; }
  // @}
  // The vertical wheel and the horizontal one (positive to the right), 120 per notch. A turn
  // that no handler marks handled goes on to the parent, at the place in its client area;
  // the input listeners hear the vertical wheel first.
  // @{
  [[nodiscard]] TMouseWheelEvent OnMouseWheel() const { return onMouseWheel_; }
  void SetOnMouseWheel(TMouseWheelEvent e) { onMouseWheel_ = e; }
  [[nodiscard]] TMouseWheelEvent OnMouseWheelHorz() const { return onMouseWheelHorz_; }
  void SetOnMouseWheelHorz(TMouseWheelEvent e) { onMouseWheelHorz_ = e; }
  // @}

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

// The record that the window-creation-parameters hook fills before a native window is made;
// TWinControl::CreateParams fills it from the control.
struct OGLSCENE_API TCreateParams {
  // The title, which a top-level window shows.
  std::string Caption;
  // The window styles (WS_*) and extended styles (WS_EX_*).
  // @{
  std::uint32_t Style = 0;
  std::uint32_t ExStyle = 0;
  // @}
  // The bounds: a child's in its parent's client area, a top-level window's outer bounds on
  // the screen. X = CW_USEDEFAULT lets the window system place a top-level window.
  // @{
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;
  // The parent's native window; 0 for a top-level window.
  HWND WndParent = 0;
  // Another program's or toolkit's window that a control without a parent is made inside
  // (TWinControl::ParentWindow); 0 for none.
  HWND ForeignParent = 0;
  // The window-class styles (CS_*).
  std::uint32_t WindowClassStyle = 0;
  // The window-class name: the control's class name, as the base gives it.
  std::string WinClassName;
  // @}
};

// A control with a native window of its own, made when it is first needed, that holds child
// controls and lays them out, takes the keyboard focus and hears the keys. A derived class
// shapes its window in CreateParams and answers the window system in the protected hooks.
class OGLSCENE_API TWinControl : public TControl {
  PLAT_CLASS(TWinControl, TControl)

 public:
  // A control without a native window yet: Handle, or showing it on a parent that has one,
  // makes it.
  explicit TWinControl(TComponent* owner);
  ~TWinControl() override;

  // The native window, created on demand (the parent's first) when it does not exist yet.
  // A control other than a form that has no parent gets a top-level window of its own,
  // shown at once, and one diagnostic line says so (its SetParent was forgotten). Raises
  // EOutOfResources when the window system refuses it.
  HWND Handle();
  // Whether the native window exists.
  [[nodiscard]] bool HandleAllocated() const { return handle_ != 0; }
  // The handle without creating it; 0 when there is no native window.
  [[nodiscard]] HWND WindowHandle() const { return handle_; }
  // Makes the native window as Handle does, when there is none.
  void HandleNeeded();
  // Destroys the native window and those of the children, when it exists; the control keeps
  // its properties, and Handle makes a new window.
  void DestroyHandle();
  // Destroys the native window and makes a new one at once when it existed.
  void RecreateWnd();
  // A native window of another program or toolkit (X11: its window id, Win32: its HWND)
  // that a control without a parent lives in, as a child window; 0 for none. The control
  // keeps its bounds inside the host's client area, so the host sizes it (SetBounds) when
  // its own window changes; the host's destroy of its window ends the control's window as
  // another program's destroy does. A change re-creates the window. Handle raises
  // EOutOfResources when the window system cannot make windows inside another's.
  // @{
  [[nodiscard]] HWND ParentWindow() const { return parentWindow_; }
  void SetParentWindow(HWND window);
  // @}

  // The child controls, in the order they were inserted.
  [[nodiscard]] const std::vector<TControl*>& Controls() const { return controls_; }
  // Whether Tab stops at the control and a press on it gives it the focus; off at first.
  // @{
  [[nodiscard]] bool TabStop() const { return tabStop_; }
  void SetTabStop(bool value);
  // @}
  // The control's place, from 0, among its parent's window controls in tab order; -1
  // without a parent. A control joins its parent at the end of the order; a place out of
  // range moves it to the end, and without a parent the setter does nothing.
  // @{
  [[nodiscard]] int TabOrder() const;
  void SetTabOrder(int value);
  // @}
  // The control got the focus inside its form (OnEnter), or lost it to another control of
  // the form (OnExit, just before that one's OnEnter). The focus that goes to another
  // program and comes back changes neither.
  // @{
  [[nodiscard]] TNotifyEvent OnEnter() const { return onEnter_; }
  void SetOnEnter(TNotifyEvent e) { onEnter_ = e; }
  [[nodiscard]] TNotifyEvent OnExit() const { return onExit_; }
  void SetOnExit(TNotifyEvent e) { onExit_ = e; }
  // @}

  // A key went down, again for each repeat of a held key, or up. Key events come to the
  // control with the focus: first to the OnKeyDown, OnKeyUp or OnKeyPress of its form when
  // the form has KeyPreview, then to its input listeners (key down only), then to its own
  // handler; a handler that sets Key to 0 stops it there. Tab and Shift+Tab that no handler
  // stopped move the focus in tab order and type no character.
  // @{
  [[nodiscard]] TKeyEvent OnKeyDown() const { return onKeyDown_; }
  void SetOnKeyDown(TKeyEvent e) { onKeyDown_ = e; }
  [[nodiscard]] TKeyEvent OnKeyUp() const { return onKeyUp_; }
  void SetOnKeyUp(TKeyEvent e) { onKeyUp_ = e; }
  // @}
  // The typed character as a Unicode code point, after the OnKeyDown of the key that typed
  // it; the form's OnKeyPress hears it first when the form has KeyPreview, the input
  // listeners not at all.
  // @{
  [[nodiscard]] TKeyPressEvent OnKeyPress() const { return onKeyPress_; }
  void SetOnKeyPress(TKeyPressEvent e) { onKeyPress_ = e; }
  // @}
  // Gives the control the keyboard focus (OnExit of the control that had it in the form,
  // then OnEnter of this one). Raises EInvalidOperation when it cannot take it. A press
  // focuses a control whose TabStop is set, and Tab reaches only those.
  void SetFocus();
  // Whether the control's native window has the keyboard focus.
  [[nodiscard]] bool Focused() const;
  // Whether the control and all its parents are visible and enabled.
  [[nodiscard]] bool CanFocus() const;
  // The control after `current` (or before it, going back) among those inside this one, in
  // tab order, wrapping round, that can take the focus and, when asked, have TabStop;
  // nullptr when there is none. `current` may be nullptr: then the search starts at an end.
  [[nodiscard]] TWinControl* FindNextControl(TWinControl* current, bool forward, bool checkTabStop) const;
  // Focuses FindNextControl(current, forward, checkTabStop), when there is one.
  void SelectNext(TWinControl* current, bool forward, bool checkTabStop);
  // Adds a listener that hears the control's input before its own handlers (see
  // InputListener.h), and takes one off. Adding one twice adds it once; taking off one that
  // is not there does nothing. Both may be called while the listeners hear: one added hears
  // from the next event on.
  // @{
  void AddInputListener(TInputListener& listener);
  void RemoveInputListener(TInputListener& listener);
  // @}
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
  // Holds Realign back until as many EnableAlign calls have come; the last one runs the
  // layout held back, if any, once. For many changes with one layout.
  // @{
  void DisableAlign() { ++alignDisabled_; }
  void EnableAlign();
  // @}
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
  // The user or the window manager asked to close the window (its close box); the base
  // does nothing.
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
  // @{
  [[nodiscard]] TWinControl* FocusedChild() const { return focusedChild_; }
  void SetFocusedChild(TWinControl* child) { focusedChild_ = child; }
  // @}

 private:
  class Sink;
  void CreateHandle();
  void ShowParentless();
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
  HWND parentWindow_ = 0;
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
class OGLSCENE_API TCanvas {
 public:
  // The device context of the paint in progress, 0 outside it; the control sets it around
  // its Paint.
  // @{
  [[nodiscard]] HDC Handle() const { return handle_; }
  void SetHandle(HDC dc) { handle_ = dc; }
  // @}

 private:
  HDC handle_ = 0;
};

// A window control that paints itself: a derived class overrides Paint and draws there,
// through Canvas.
class OGLSCENE_API TCustomControl : public TWinControl {
  PLAT_CLASS(TCustomControl, TWinControl)

 public:
  // A control without a native window yet, as TWinControl makes it.
  explicit TCustomControl(TComponent* owner);

  // The canvas, bound to the paint's device context while Paint runs.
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
