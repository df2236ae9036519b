// Bound-method events: a target object and a function, copied by value, never allocating.
#pragma once

namespace plat {

class TObject;

// The type-erased form of any event, as stored in handler tables and compared by the writer.
struct ErasedEvent {
  void* target = nullptr;
  void (*code)() = nullptr;
  friend bool operator==(const ErasedEvent&, const ErasedEvent&) = default;
};

template <class... Args>
class TEvent {
 public:
  using Code = void (*)(void* target, Args...);

  constexpr TEvent() = default;
  constexpr TEvent(void* target, Code code) : target_(target), code_(code) {}

  // Binds `Method` of `target`: TEvent<...>::Bind<&T::Handler>(this).
  template <auto Method, class T>
  static TEvent Bind(T* target) {
    return TEvent(target, [](void* self, Args... args) { (static_cast<T*>(self)->*Method)(args...); });
  }

  // An event counts as assigned when its function part is set.
  [[nodiscard]] bool Assigned() const { return code_ != nullptr; }
  void operator()(Args... args) const { code_(target_, args...); }

  [[nodiscard]] void* Target() const { return target_; }
  [[nodiscard]] ErasedEvent Erased() const { return {target_, reinterpret_cast<void (*)()>(code_)}; }
  static TEvent FromErased(ErasedEvent e) { return TEvent(e.target, reinterpret_cast<Code>(e.code)); }

  friend bool operator==(const TEvent&, const TEvent&) = default;

 private:
  void* target_ = nullptr;
  Code code_ = nullptr;
};

using TNotifyEvent = TEvent<TObject*>;

// The mouse buttons; mbExtra1 and mbExtra2 are the side buttons ("back" and "forward").
enum TMouseButton : unsigned char { mbLeft, mbRight, mbMiddle, mbExtra1, mbExtra2 };

// A set of shift keys and mouse buttons, one bit each, in the class library's order.
using TShiftState = unsigned;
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
struct TPoint {
  int X = 0;
  int Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

using TMouseEvent = TEvent<TObject*, TMouseButton, TShiftState, int, int>;
using TMouseMoveEvent = TEvent<TObject*, TShiftState, int, int>;
// WheelDelta is 120 per notch, positive away from the user; a handler sets Handled to stop
// the wheel going to the parent.
using TMouseWheelEvent = TEvent<TObject*, TShiftState, int, TPoint, bool&>;
// Key is a virtual-key code (VirtualKeys.h); a handler may set it to 0 to swallow the key.
using TKeyEvent = TEvent<TObject*, unsigned short&, TShiftState>;
// Key is the typed character as a Unicode code point; a handler may set it to 0 to swallow it.
using TKeyPressEvent = TEvent<TObject*, char32_t&>;

}  // namespace plat
