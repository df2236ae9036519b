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

enum class TMouseButton : unsigned char { mbLeft, mbRight, mbMiddle };
using TShiftState = unsigned;  // a set of shift keys and mouse buttons, one bit each
using TMouseEvent = TEvent<TObject*, TMouseButton, TShiftState, int, int>;
using TMouseMoveEvent = TEvent<TObject*, TShiftState, int, int>;

}  // namespace plat
