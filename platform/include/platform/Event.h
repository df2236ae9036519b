// Bound-method events: a target object and a function, copied by value, never allocating.
#pragma once

#include "platform/Export.h"

namespace plat {

class TObject;

// The type-erased form of any event, as stored in handler tables and compared by the writer.
struct OGLSCENE_API ErasedEvent {
  // The bound object and the function, its type erased; both null for an unassigned event.
  // @{
  void* target = nullptr;
  void (*code)() = nullptr;
  // @}
  // Equal when both parts are.
  friend bool operator==(const ErasedEvent&, const ErasedEvent&) = default;
};

// A handler taking `Args...`: a target object and a function that calls the bound method on
// it. Small enough to copy by value into every control, and it allocates nothing.
template <class... Args>
class OGLSCENE_API TEvent {
 public:
  // The function part: it gets the target back with the event's arguments.
  using Code = void (*)(void* target, Args...);

  // An unassigned event.
  constexpr TEvent() = default;
  // The event of `target` and `code`, as Bind makes it.
  constexpr TEvent(void* target, Code code) : target_(target), code_(code) {}

  // Binds `Method` of `target`: TEvent<...>::Bind<&T::Handler>(this).
  template <auto Method, class T>
  static TEvent Bind(T* target) {
    return TEvent(target, [](void* self, Args... args) { (static_cast<T*>(self)->*Method)(args...); });
  }

  // An event counts as assigned when its function part is set.
  [[nodiscard]] bool Assigned() const { return code_ != nullptr; }
  // Calls the bound method with `args`; only for an assigned event, which callers check first.
  void operator()(Args... args) const { code_(target_, args...); }

  // The bound object; nullptr for an unassigned event.
  [[nodiscard]] void* Target() const { return target_; }
  // The event without its argument types, as handler tables keep it.
  [[nodiscard]] ErasedEvent Erased() const { return {target_, reinterpret_cast<void (*)()>(code_)}; }
  // The event that Erased gave; only for an ErasedEvent of the same `Args`.
  static TEvent FromErased(ErasedEvent e) { return TEvent(e.target, reinterpret_cast<Code>(e.code)); }

  // Equal when both bind the same function to the same object.
  friend bool operator==(const TEvent&, const TEvent&) = default;

 private:
  void* target_ = nullptr;
  Code code_ = nullptr;
};

// The event of most handlers: the object that sends it, and nothing more.
using TNotifyEvent = TEvent<TObject*>;

// The mouse buttons; mbExtra1 and mbExtra2 are the side buttons ("back" and "forward").
enum TMouseButton : unsigned char { mbLeft, mbRight, mbMiddle, mbExtra1, mbExtra2 };

// A set of shift keys and mouse buttons, one bit each, in the class library's order.
using TShiftState = unsigned;
// The bits of a TShiftState: the Shift, Alt and Ctrl keys, the left, right and middle
// buttons, and the second press of a double click.
enum TShiftStateFlag : TShiftState {
  ssShift = 1U << 0,
  ssAlt = 1U << 1,
  ssCtrl = 1U << 2,
  ssLeft = 1U << 3,
  ssRight = 1U << 4,
  ssMiddle = 1U << 5,
  ssDouble = 1U << 6,
};

// A point in client pixels of a control.
struct OGLSCENE_API TPoint {
  // Right of and below the client area's top-left corner.
  // @{
  int X = 0;
  int Y = 0;
  // @}
  // Equal when both coordinates are.
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

// A button went down or up: the sender, the button, the shift state after the event, and
// x and y in the control's client pixels.
using TMouseEvent = TEvent<TObject*, TMouseButton, TShiftState, int, int>;
// The pointer moved: the sender, the shift state, and x and y in client pixels.
using TMouseMoveEvent = TEvent<TObject*, TShiftState, int, int>;
// WheelDelta is 120 per notch, positive away from the user; a handler sets Handled to stop
// the wheel going to the parent.
using TMouseWheelEvent = TEvent<TObject*, TShiftState, int, TPoint, bool&>;
// Key is a virtual-key code (VirtualKeys.h); a handler may set it to 0 to swallow the key.
using TKeyEvent = TEvent<TObject*, unsigned short&, TShiftState>;
// Key is the typed character as a Unicode code point; a handler may set it to 0 to swallow it.
using TKeyPressEvent = TEvent<TObject*, char32_t&>;

}  // namespace plat
