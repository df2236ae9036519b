// The seat: binding it, the pointer and keyboard it offers, the windows that input comes at,
// and the key repeat's place in the loop.
#include "WaylandInput.h"

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "CursorLibrary.h"
#include "WaylandBackend.h"
#include "platform/Diagnostics.h"
#include "platform/Exceptions.h"

namespace plat::wayland {
namespace {

// xkbcommon's complaints (a keymap that does not compile, a compose file it cannot read) come
// out as the library's other lines do.
__attribute__((format(printf, 3, 0))) void Log(xkb_context* /*context*/, xkb_log_level /*level*/, const char* format,
                                               va_list arguments) {
  std::array<char, 512> text{};
  std::vsnprintf(text.data(), text.size(), format, arguments);
  std::string_view line(text.data());
  while (!line.empty() && line.back() == '\n') line.remove_suffix(1);
  WriteDiagnostic(std::string("keyboard: ") + std::string(line));
}

xkb_context* MakeContext() {
  xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  if (context == nullptr) throw Exception("xkbcommon cannot make a keyboard context");
  xkb_context_set_log_fn(context, &Log);
  return context;
}

// The locale whose compose table the keyboard uses, as setlocale() would choose it.
const char* Locale() {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return value;
  }
  return "C";
}

Input& Of(void* data) { return *static_cast<Input*>(data); }

const wl_seat_listener kSeatListener = {
    .capabilities = [](void* data, wl_seat* /*seat*/,
                       std::uint32_t capabilities) { Of(data).Capabilities(capabilities); },
    .name = [](void* /*data*/, wl_seat* /*seat*/, const char* /*name*/) {},
};

}  // namespace

Input::Input(WaylandBackend& backend) : backend_(backend), keys_(MakeContext()), keymap_(keys_, Locale()) {}

Input::~Input() {
  if (cursorSurface_ != nullptr) wl_surface_destroy(cursorSurface_);
  for (const auto& [scale, theme] : themes_) wl_cursor_theme_destroy(theme);
  ReleasePointer();
  ReleaseKeyboard();
  if (seat_ != nullptr && seatVersion_ >= WL_SEAT_RELEASE_SINCE_VERSION) {
    wl_seat_release(seat_);
  } else if (seat_ != nullptr) {
    wl_seat_destroy(seat_);
  }
  xkb_context_unref(keys_);
}

void Input::BindSeat(wl_registry* registry, std::uint32_t name, std::uint32_t version) {
  if (seat_ != nullptr) return;
  // Version 5 has the pointer's frames and the wheel's steps, 8 the steps in 120ths.
  seatVersion_ = std::min(version, 8U);
  seat_ = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, seatVersion_));
  wl_seat_add_listener(seat_, &kSeatListener, this);
}

void Input::Capabilities(std::uint32_t capabilities) {
  const bool pointer = (capabilities & WL_SEAT_CAPABILITY_POINTER) != 0;
  if (pointer && pointer_ == nullptr) {
    pointer_ = wl_seat_get_pointer(seat_);
    wl_pointer_add_listener(pointer_, &kPointerListener, this);
  } else if (!pointer && pointer_ != nullptr) {
    ReleasePointer();
    PointerLeft(nullptr);
  }
  const bool keyboard = (capabilities & WL_SEAT_CAPABILITY_KEYBOARD) != 0;
  if (keyboard && keyboard_ == nullptr) {
    keyboard_ = wl_seat_get_keyboard(seat_);
    wl_keyboard_add_listener(keyboard_, &kKeyboardListener, this);
  } else if (!keyboard && keyboard_ != nullptr) {
    ReleaseKeyboard();
    KeyboardLeft();
  }
}

// From version 3 on the compositor is told, so that it forgets the device too.
void Input::ReleasePointer() {
  if (pointer_ == nullptr) return;
  if (seatVersion_ >= WL_POINTER_RELEASE_SINCE_VERSION) {
    wl_pointer_release(pointer_);
  } else {
    wl_pointer_destroy(pointer_);
  }
  pointer_ = nullptr;
}

void Input::ReleaseKeyboard() {
  if (keyboard_ == nullptr) return;
  if (seatVersion_ >= WL_KEYBOARD_RELEASE_SINCE_VERSION) {
    wl_keyboard_release(keyboard_);
  } else {
    wl_keyboard_destroy(keyboard_);
  }
  keyboard_ = nullptr;
}

// Surfaces that are not a window's are libdecor's decorations, or the cursor's.
WaylandWindow* Input::WindowOf(wl_surface* surface) const {
  if (surface == nullptr) return nullptr;
  for (core::WindowRecord* record : backend_.Windows().InCreationOrder()) {
    auto* window = static_cast<WaylandWindow*>(record);
    if (window->surface == surface) return window;
  }
  return nullptr;
}

WaylandWindow* Input::PointerWindow() const { return backend_.FindWindow(pointerWindow_); }

void Input::BoxShown(MessageBoxWindow* box) {
  box_ = box;
  pointerOnBox_ = false;
  keyboardOnBox_ = false;
}

void Input::Forget(const WaylandWindow& window) {
  if (pointerWindow_ == window.handle) pointerWindow_ = 0;
  if (keyboardWindow_ == window.handle) KeyboardLeft();
}

std::int64_t Input::NowMs() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(backend_.TimeNow()).count();
}

void Input::SawTime(std::uint32_t time) { clock_.Saw(time, NowMs()); }

std::optional<Input::Time> Input::NextRepeat(Time now) const {
  const std::optional<std::uint32_t> due = repeat_.NextDue();
  if (!due) return std::nullopt;
  const std::int64_t nowMs = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
  return std::max(Time(std::chrono::milliseconds(clock_.OursAt(*due, nowMs))), now);
}

void Input::Repeat(Time now) {
  const std::uint32_t theirs = clock_.TheirsAt(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
  while (const std::optional<std::uint32_t> key = repeat_.TakeDue(theirs)) Press(*key);
}

}  // namespace plat::wayland
