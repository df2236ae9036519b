// TWinControl: the native window on demand, its creation parameters, the messages that the
// window system sends to it, child controls and the tab order.
#include <algorithm>
#include <string>
#include <utility>

#include "EraseFromEnd.h"
#include "platform/Application.h"
#include "platform/Backend.h"
#include "platform/Control.h"
#include "platform/Diagnostics.h"
#include "platform/Exceptions.h"
#include "platform/Form.h"
#include "platform/InputListener.h"

namespace plat {
namespace {

// A window refused inside a host's window is most often one that the host has destroyed
// already, or a backend that cannot: the message says which window, so that a host can tell.
std::string CreationError(const std::string& name, HWND foreignParent) {
  std::string text = "Error creating window for " + name;
  if (foreignParent != 0) {
    text += " inside the foreign window " + std::to_string(foreignParent) +
            " (it does not exist, or this window system cannot place windows in another program's)";
  }
  return text;
}

}  // namespace

// Turns what the window system reports into the control's hooks. Every hook runs through
// CallHandler, so that nothing a handler raises crosses back into the window system.
class TWinControl::Sink : public WindowSink {
 public:
  explicit Sink(TWinControl& control) : control_(control) {}

  void Created(HWND window) override {
    // Stored before WMCreate runs, because that hook already works with the window, as TForm's
    // does when it sends its constraints.
    control_.handle_ = window;
    CallHandler([this] { control_.WMCreate(); });
  }
  void Destroying() override {
    CallHandler([this] { control_.WMDestroy(); });
  }
  void Destroyed() override {
    control_.handle_ = 0;
    // The handle is cleared in either case, but the loss is reported only when DestroyHandle did
    // not ask for it.
    if (!control_.destroyingHandle_) CallHandler([this] { control_.WindowDestroyedBySystem(); });
  }
  void PaintRequested() override {
    CallHandler([this] { control_.PaintHandler(); });
  }
  void EraseBackground(HDC dc) override {
    CallHandler([this, dc] { control_.EraseBackground(dc); });
  }
  void CloseRequested() override {
    CallHandler([this] { control_.CloseRequested(); });
  }
  bool PaletteChanged(bool foreground) override {
    // Stays false if the hook raises, so the window system still gets a definite answer.
    bool realised = false;
    CallHandler([&] { realised = control_.PaletteChanged(foreground); });
    return realised;
  }
  void BoundsChanged(int left, int top, int width, int height) override {
    CallHandler([&] { control_.BoundsChangedBySystem(left, top, width, height); });
  }
  void StateChanged(TWindowState state) override {
    CallHandler([&] { control_.WindowStateChangedBySystem(state); });
  }
  void ResolutionChanged(int dpi, const TRect& suggested) override {
    CallHandler([&] { control_.ResolutionChangedBySystem(dpi, suggested); });
  }
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override {
    CallHandler([&] { control_.HandleMouseDown(button, shift, x, y); });
  }
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override {
    CallHandler([&] { control_.HandleMouseUp(button, shift, x, y); });
  }
  void MouseMove(TShiftState shift, int x, int y) override {
    CallHandler([&] { control_.HandleMouseMove(shift, x, y); });
  }
  void MouseWheel(bool horizontal, int delta, TShiftState shift, int x, int y) override {
    CallHandler([&] { control_.HandleMouseWheel(horizontal, delta, shift, x, y); });
  }
  void MouseEnter() override {
    CallHandler([this] { control_.HandleMouseCrossing(true); });
  }
  void MouseLeave() override {
    CallHandler([this] { control_.HandleMouseCrossing(false); });
  }
  bool KeyDown(unsigned short key, TShiftState shift) override {
    // A handler that raises leaves the key reported as not taken.
    bool taken = false;
    CallHandler([&] { taken = control_.HandleKeyDown(key, shift); });
    return taken;
  }
  void KeyUp(unsigned short key, TShiftState shift) override {
    CallHandler([&] { control_.HandleKeyUp(key, shift); });
  }
  void Char(char32_t character) override {
    CallHandler([&] { control_.HandleChar(character); });
  }
  void FocusChanged(bool focused) override {
    CallHandler([&] { control_.HandleFocusChanged(focused); });
  }

 private:
  TWinControl& control_;
};

const ClassInfo& TWinControl::StaticClass() {
  static constexpr PropertyInfo kProperties[] = {
      EventProperty<&TWinControl::OnKeyDown, &TWinControl::SetOnKeyDown>("OnKeyDown"),
      EventProperty<&TWinControl::OnKeyPress, &TWinControl::SetOnKeyPress>("OnKeyPress"),
      EventProperty<&TWinControl::OnKeyUp, &TWinControl::SetOnKeyUp>("OnKeyUp"),
  };
  static const ClassInfo info = DescribeClass<TWinControl>("TWinControl", kProperties);
  return info;
}

TWinControl::TWinControl(TComponent* owner) : TControl(owner), sink_(std::make_unique<Sink>(*this)) {}

TWinControl::~TWinControl() {
  // The list is emptied before the loop, so a listener that changes the registrations while being
  // told cannot disturb the iteration. Null entries are skipped.
  for (TInputListener* listener : std::exchange(listeners_, {})) {
    if (listener != nullptr) listener->InputControlDestroying(*this);
  }
  // Does nothing if BeforeDestruction has already removed the window.
  DestroyHandle();
  while (!controls_.empty()) {
    TControl* child = controls_.back();
    // Detached before it is freed, so that the child's destructor finds no parent and does not
    // call RemoveControl a second time. This also shortens the list, which ends the loop.
    RemoveControl(child);
    Free(child);
  }
  if (Parent() != nullptr) Parent()->RemoveControl(this);
}

void TWinControl::BeforeDestruction() {
  Inherited::BeforeDestruction();
  // While the whole object exists, so that the destroy message reaches the right handler.
  DestroyHandle();
}

HWND TWinControl::Handle() {
  HandleNeeded();
  return handle_;
}

void TWinControl::HandleNeeded() {
  if (handle_ != 0) return;
  // The parent goes first, up the whole chain, because CreateParams needs its handle for the child
  // window.
  if (Parent() != nullptr) Parent()->HandleNeeded();
  // Creating the parent's window may have created this one already.
  if (handle_ == 0) CreateHandle();
}

void TWinControl::CreateParams(TCreateParams& params) {
  params.Caption.clear();
  params.X = Left();
  params.Y = Top();
  params.Width = Width();
  params.Height = Height();
  params.WinClassName = ClassType().name;
  params.WindowClassStyle = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
  // A control without a parent gets a top-level window of its own: the window system has
  // no child window without a parent.
  params.Style = (Parent() != nullptr || parentWindow_ != 0 ? WS_CHILD : WS_POPUP) | WS_CLIPSIBLINGS;
  if (Visible()) params.Style |= WS_VISIBLE;
  if (tabStop_) params.Style |= WS_TABSTOP;
  if (!Enabled()) params.Style |= WS_DISABLED;
  params.WndParent = Parent() != nullptr ? Parent()->handle_ : 0;
  params.ForeignParent = Parent() == nullptr ? parentWindow_ : 0;
}

void TWinControl::SetParentWindow(HWND window) {
  if (window == parentWindow_) return;
  parentWindow_ = window;
  RecreateWnd();
}

void TWinControl::CreateHandle() {
  TCreateParams params;
  CreateParams(params);
  WindowParams window{.caption = params.Caption,
                      .style = params.Style,
                      .exStyle = params.ExStyle,
                      .x = params.X,
                      .y = params.Y,
                      .width = params.Width,
                      .height = params.Height,
                      .parent = params.WndParent,
                      .foreignParent = params.ForeignParent,
                      .classStyle = params.WindowClassStyle,
                      .className = params.WinClassName};
  const HWND created = CurrentBackend().CreateNativeWindow(window, *sink_);
  if (created == 0) throw EOutOfResources(CreationError(Name(), params.ForeignParent));
  handle_ = created;
  AdoptNativeBounds();
  if (Cursor() != crDefault) CurrentBackend().SetNativeWindowCursor(handle_, Cursor());
  if (Parent() == nullptr && parentWindow_ == 0 && dynamic_cast<TForm*>(this) == nullptr) ShowParentless();
}

void TWinControl::ShowParentless() {
  // A control whose SetParent was forgotten keeps its window of its own, as it always had,
  // but shown, and said once, so that the slip is plain instead of an invisible window.
  const std::string className(ClassType().name);
  WriteDiagnostic((Name().empty() ? "a " + className : className + " '" + Name() + "'") +
                  " has no parent: shown in a window of its own (call SetParent to place it in a form)");
  if (Visible()) CurrentBackend().ShowNativeWindow(handle_, true);
}

void TWinControl::DestroyHandle() {
  if (handle_ == 0) return;
  // Tells the sink's Destroyed that this end was asked for. The former value is put back
  // afterwards, so a nested call does not clear the mark of the outer one.
  const bool outer = std::exchange(destroyingHandle_, true);
  CurrentBackend().DestroyNativeWindow(handle_);
  destroyingHandle_ = outer;
  handle_ = 0;
}

void TWinControl::RecreateWnd() {
  // Without a window there is nothing to replace; the next creation reads the new settings anyway.
  if (handle_ == 0) return;
  DestroyHandle();
  // A visible control gets its window back at once, a hidden one only when something next needs
  // its handle.
  UpdateShowing();
}

// Creates and shows windows down the tree. The control's own window is created first, since the
// children need it as parent, but shown last, so that it appears with its children in place. A
// hidden child ends the descent along its branch.
void TWinControl::UpdateShowing() {
  if (!Visible()) return;
  HandleNeeded();
  for (TControl* child : controls_) {
    if (auto* win = dynamic_cast<TWinControl*>(child)) win->UpdateShowing();
  }
  CurrentBackend().ShowNativeWindow(handle_, true);
}

void TWinControl::SetVisible(bool visible) {
  if (visible == Visible()) return;
  Inherited::SetVisible(visible);
  if (visible) {
    // If the parent has no window yet, the control waits, and the parent's own UpdateShowing
    // reaches it later. A control without a parent can show itself directly.
    if (Parent() == nullptr || Parent()->HandleAllocated()) UpdateShowing();
  } else if (handle_ != 0) {
    // Hiding keeps the native window, so showing it again needs no new one.
    CurrentBackend().ShowNativeWindow(handle_, false);
  }
}

void TWinControl::SetEnabled(bool enabled) {
  Inherited::SetEnabled(enabled);
  if (handle_ == 0) return;
  // Only the disabled bit changes and the rest of the style is kept. Before the window exists
  // CreateParams derives the bit from Enabled.
  const std::uint32_t style = CurrentBackend().GetWindowLongA(handle_, GWL_STYLE);
  CurrentBackend().SetWindowLongA(handle_, GWL_STYLE, enabled ? style & ~WS_DISABLED : style | WS_DISABLED);
}

void TWinControl::SetTabStop(bool value) {
  if (value == tabStop_) return;
  tabStop_ = value;
  if (handle_ == 0) return;
  // As with the enabled state, the bit is patched in place and the window need not be recreated.
  const std::uint32_t style = CurrentBackend().GetWindowLongA(handle_, GWL_STYLE);
  CurrentBackend().SetWindowLongA(handle_, GWL_STYLE, value ? style | WS_TABSTOP : style & ~WS_TABSTOP);
}

int TWinControl::TabOrder() const {
  if (Parent() == nullptr) return -1;
  const auto& list = Parent()->tabList_;
  const auto it = std::find(list.begin(), list.end(), this);
  // The position in the parent's list is the tab order itself, so it needs no stored number that
  // could go stale.
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TWinControl::SetTabOrder(int value) {
  if (Parent() == nullptr) return;
  auto& list = Parent()->tabList_;
  // Taken out before counting, so that the value is the final position. Moving A to 2 in A, B, C
  // leaves B, C with a count of 2, and inserting at 2 gives B, C, A. A negative or too large value
  // puts the control last.
  std::erase(list, this);
  const auto count = static_cast<int>(list.size());
  const int index = value < 0 || value > count ? count : value;
  list.insert(list.begin() + index, this);
}

int TWinControl::ClientWidth() const {
  // Until there is a window with a frame to subtract, the full width stands for the client width.
  if (handle_ == 0) return Width();
  const TRect r = CurrentBackend().GetClientRect(handle_);
  return r.Right - r.Left;
}

int TWinControl::ClientHeight() const {
  if (handle_ == 0) return Height();
  const TRect r = CurrentBackend().GetClientRect(handle_);
  return r.Bottom - r.Top;
}

void TWinControl::Invalidate() {
  if (handle_ != 0) CurrentBackend().InvalidateRect(handle_, nullptr, true);
}

bool TWinControl::PaletteChanged(bool foreground) {
  bool realised = false;
  for (TControl* child : controls_) {
    // Every child window control is asked, even after one has answered true, since each may have a
    // palette to realise.
    if (auto* win = dynamic_cast<TWinControl*>(child); win != nullptr && win->PaletteChanged(foreground)) {
      realised = true;
    }
  }
  return realised;
}

void TWinControl::EraseBackground(HDC dc) {
  CurrentBackend().FillRect(dc, TRect{0, 0, ClientWidth(), ClientHeight()}, ColorToRGB(Color()));
}

void TWinControl::CursorChanged() {
  if (handle_ != 0) CurrentBackend().SetNativeWindowCursor(handle_, Cursor());
}

void TWinControl::ColorChanged() {
  for (TControl* child : controls_) {
    // Only children that follow the parent's colour change. The field is written directly, so each
    // child has to be invalidated here as well.
    if (child->ParentColor()) {
      child->color_ = Color();
      child->Invalidate();
    }
  }
}

void TWinControl::PaintHandler() {
  // The paint is ended even when painting raises; the error then goes to the error report.
  struct EndPaint {
    HWND window;
    ~EndPaint() { CurrentBackend().EndPaint(window); }
  };
  // Kept in a local because painting may destroy or recreate the window, and EndPaint must name
  // the one that BeginPaint was given.
  const HWND window = handle_;
  const HDC dc = CurrentBackend().BeginPaint(window);
  // Set up after BeginPaint, so a paint that never began is not ended.
  const EndPaint end{window};
  PaintWindow(dc);
}

void TWinControl::InsertControl(TControl& control) {
  // Set before anything else, because the steps below, such as creating the child's window, look
  // up the parent.
  control.parent_ = this;
  // From here on the destructor frees the control, unless RemoveControl takes it out first.
  controls_.push_back(&control);
  if (control.Align() != alNone) Realign();
  if (auto* win = dynamic_cast<TWinControl*>(&control)) {
    tabList_.push_back(win);
    // A control added to a window that is on the screen appears at once.
    if (handle_ != 0 && win->Visible()) win->UpdateShowing();
  }
  if (control.ParentColor()) control.color_ = Color();
}

void TWinControl::RemoveControl(TControl* control) {
  Root()->ForgetFocusedChild(control);
  if (auto* win = dynamic_cast<TWinControl*>(control)) {
    core::EraseFromEnd(tabList_, win);
    if (!win->IsDestroying()) win->DestroyHandle();
  }
  core::EraseFromEnd(controls_, control);
  control->parent_ = nullptr;
  if (control->Align() != alNone) Realign();
}

}  // namespace plat
