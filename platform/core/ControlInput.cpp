// The user's input at a TWinControl: mouse buttons with the capture and clicks, moves, the
// wheel that goes up to the parents, keys with the form's preview and Tab, the keyboard
// focus with OnEnter and OnExit, and the input listeners.
#include <algorithm>
#include <utility>

#include "platform/Backend.h"
#include "platform/Control.h"
#include "platform/Exceptions.h"
#include "platform/Form.h"
#include "platform/InputListener.h"
#include "platform/VirtualKeys.h"

namespace plat {

void TWinControl::AddInputListener(TInputListener& listener) {
  if (std::find(listeners_.begin(), listeners_.end(), &listener) != listeners_.end()) return;
  // Behind the others that hear first, ahead of the rest.
  const auto place = listener.HearsFirst()
                         ? std::find_if(listeners_.begin(), listeners_.end(),
                                        [](const TInputListener* l) { return l == nullptr || !l->HearsFirst(); })
                         : listeners_.end();
  listeners_.insert(place, &listener);
}

void TWinControl::RemoveInputListener(TInputListener& listener) {
  const auto it = std::find(listeners_.begin(), listeners_.end(), &listener);
  if (it == listeners_.end()) return;
  // While the listeners hear, their list keeps its places; the gap closes afterwards.
  if (listenersHearing_ > 0) {
    *it = nullptr;
  } else {
    listeners_.erase(it);
  }
}

// `call` returns false to stop: the listeners after it do not hear.
template <class Call>
void TWinControl::TellListeners(Call&& call) {
  ++listenersHearing_;
  struct Done {
    TWinControl& control;
    ~Done() {
      if (--control.listenersHearing_ == 0) std::erase(control.listeners_, nullptr);
    }
  } done{*this};
  // By index: a listener may add others, which hear from the next event on.
  const std::size_t count = listeners_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (listeners_[i] != nullptr && !call(*listeners_[i])) return;
  }
}

void TWinControl::HandleMouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (TabStop() && CanFocus() && !Focused()) SetFocus();
  Backend& backend = CurrentBackend();
  // The capture holds until the last button pressed here is released; a capture that the
  // system ended meanwhile (its release went elsewhere) starts again.
  if (buttonsDown_ == 0 || backend.GetCapture() != handle_) {
    buttonsDown_ = 0;
    backend.SetCapture(handle_);
  }
  buttonsDown_ |= 1U << button;
  const bool doubled = (shift & ssDouble) != 0;
  if (button == mbLeft) clicked_ = !doubled;
  if (button == mbLeft && doubled && onDblClick_.Assigned()) onDblClick_(this);
  bool taken = false;
  TellListeners([&](TInputListener& l) {
    l.MouseDown(*this, button, shift, x, y);
    taken = l.TakesPointer(*this);
    return !taken;
  });
  if (!taken && onMouseDown_.Assigned()) onMouseDown_(this, button, shift, x, y);
}

void TWinControl::HandleMouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  buttonsDown_ &= ~(1U << button);
  Backend& backend = CurrentBackend();
  if (buttonsDown_ == 0 && backend.GetCapture() == handle_) backend.ReleaseCapture();
  // A click is a left press and release on the control, the release inside it.
  const bool inside = x >= 0 && y >= 0 && x < ClientWidth() && y < ClientHeight();
  if (button == mbLeft && std::exchange(clicked_, false) && inside && onClick_.Assigned()) onClick_(this);
  bool taken = false;
  TellListeners([&](TInputListener& l) {
    l.MouseUp(*this, button, shift, x, y);
    taken = l.TakesPointer(*this);
    return !taken;
  });
  if (!taken && onMouseUp_.Assigned()) onMouseUp_(this, button, shift, x, y);
}

void TWinControl::HandleMouseMove(TShiftState shift, int x, int y) {
  bool taken = false;
  TellListeners([&](TInputListener& l) {
    l.MouseMove(*this, shift, x, y);
    taken = l.TakesPointer(*this);
    return !taken;
  });
  if (!taken && onMouseMove_.Assigned()) onMouseMove_(this, shift, x, y);
}

void TWinControl::HandleMouseWheel(bool horizontal, int delta, TShiftState shift, int x, int y) {
  TPoint place{x, y};
  for (TWinControl* control = this; control != nullptr; control = control->Parent()) {
    if (control->WheelHandled(horizontal, delta, shift, place)) return;
    place.X += control->Left();
    place.Y += control->Top();
  }
}

bool TWinControl::WheelHandled(bool horizontal, int delta, TShiftState shift, TPoint place) {
  bool handled = false;
  if (!horizontal) {
    TellListeners([&](TInputListener& l) {
      handled = l.MouseWheel(*this, shift, delta, place);
      return !handled;
    });
  }
  const TMouseWheelEvent& handler = horizontal ? onMouseWheelHorz_ : onMouseWheel_;
  if (!handled && handler.Assigned()) handler(this, shift, delta, place, handled);
  return handled;
}

void TWinControl::HandleMouseCrossing(bool entered) {
  const TNotifyEvent& handler = entered ? onMouseEnter_ : onMouseLeave_;
  if (handler.Assigned()) handler(this);
}

TWinControl* TWinControl::Root() {
  TWinControl* root = this;
  while (root->Parent() != nullptr) root = root->Parent();
  return root;
}

TWinControl* TWinControl::PreviewingForm() {
  auto* form = dynamic_cast<TForm*>(Root());
  return form != nullptr && form != this && form->KeyPreview() ? form : nullptr;
}

bool TWinControl::HandleKeyDown(unsigned short key, TShiftState shift) {
  if (TWinControl* form = PreviewingForm(); form != nullptr && form->onKeyDown_.Assigned()) {
    form->onKeyDown_(form, key, shift);
  }
  if (key != 0) {
    TellListeners([&](TInputListener& l) {
      l.KeyDown(*this, key, shift);
      return key != 0;
    });
  }
  if (key != 0 && onKeyDown_.Assigned()) onKeyDown_(this, key, shift);
  if (key != VK_TAB || (shift & (ssCtrl | ssAlt)) != 0) return false;
  TWinControl* root = Root();
  root->SelectNext(Focused() ? this : root->focusedChild_, (shift & ssShift) == 0, true);
  return true;
}

void TWinControl::HandleKeyUp(unsigned short key, TShiftState shift) {
  if (TWinControl* form = PreviewingForm(); form != nullptr && form->onKeyUp_.Assigned()) {
    form->onKeyUp_(form, key, shift);
  }
  if (key != 0) {
    TellListeners([&](TInputListener& l) {
      l.KeyUp(*this, key, shift);
      return key != 0;
    });
  }
  if (key != 0 && onKeyUp_.Assigned()) onKeyUp_(this, key, shift);
}

void TWinControl::HandleChar(char32_t character) {
  if (TWinControl* form = PreviewingForm(); form != nullptr && form->onKeyPress_.Assigned()) {
    form->onKeyPress_(form, character);
  }
  if (character != 0) {
    TellListeners([&](TInputListener& l) {
      l.KeyPress(*this, character);
      return character != 0;
    });
  }
  if (character != 0 && onKeyPress_.Assigned()) onKeyPress_(this, character);
}

// OnEnter and OnExit follow the control that has the focus inside its form; the focus that
// the window system takes away to another program and gives back changes neither.
void TWinControl::HandleFocusChanged(bool focused) {
  TWinControl* root = Root();
  if (!focused || root == this || root->focusedChild_ == this) return;
  TWinControl* previous = std::exchange(root->focusedChild_, this);
  if (previous != nullptr && previous->onExit_.Assigned()) previous->onExit_(previous);
  if (onEnter_.Assigned()) onEnter_(this);
}

void TWinControl::ForgetFocusedChild(const TControl* leaving) {
  for (const TControl* c = focusedChild_; c != nullptr; c = c->Parent()) {
    if (c == leaving) {
      focusedChild_ = nullptr;
      return;
    }
  }
}

bool TWinControl::CanFocus() const {
  for (const TWinControl* c = this; c != nullptr; c = c->Parent()) {
    if (!c->Visible() || !c->Enabled()) return false;
  }
  return true;
}

bool TWinControl::Focused() const { return handle_ != 0 && CurrentBackend().GetFocus() == handle_; }

void TWinControl::SetFocus() {
  if (!CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
  CurrentBackend().SetFocus(Handle());
}

// The controls inside this one in tab order, each followed by those inside it.
void TWinControl::AppendTabOrder(std::vector<TWinControl*>& list) const {
  for (TWinControl* child : tabList_) {
    list.push_back(child);
    child->AppendTabOrder(list);
  }
}

TWinControl* TWinControl::FindNextControl(TWinControl* current, bool forward, bool checkTabStop) const {
  std::vector<TWinControl*> list;
  AppendTabOrder(list);
  if (list.empty()) return nullptr;
  const auto count = static_cast<std::ptrdiff_t>(list.size());
  const auto found = std::find(list.begin(), list.end(), current);
  const std::ptrdiff_t start = found != list.end() ? found - list.begin() : forward ? count - 1 : 0;
  std::ptrdiff_t i = start;
  do {
    i = forward ? (i + 1) % count : (i + count - 1) % count;
    TWinControl* candidate = list[static_cast<std::size_t>(i)];
    if (candidate->CanFocus() && (!checkTabStop || candidate->TabStop())) return candidate;
  } while (i != start);
  return nullptr;
}

void TWinControl::SelectNext(TWinControl* current, bool forward, bool checkTabStop) {
  if (TWinControl* next = FindNextControl(current, forward, checkTabStop)) next->SetFocus();
}

}  // namespace plat
